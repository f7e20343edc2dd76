/*
 * Reads the estimating rules from text into groups, finds the group that applies to a surveyed
 * item, and lets each rule measure that item and compare it with a candidate. ParseEstimatingRules
 * loads the file and passes its text to ParseEstimatingRulesText, which walks it line by line as a
 * small state machine. FindEstimatingRuleGroup then picks a group by class and angle. A rule looks
 * at the surveyed item through its from-point and at the candidate through its to-point; where the
 * surveyed item has no such point, angle, size and kind come from the item itself. Nominal
 * diameters come from the current database and the tolerances from the units.
 */
#include "costing/estimating/EstimatingRules.h"

#include "costing/imports/LegacyBytes.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "jobs/JobItem.h"
#include "tables/further/DiameterTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

// --------------------------------------------------------------------------------------- survey items

const SurveyConnector* SurveyPoint::larger() const
{
    // Shape 0 marks an unused connector. If only one is used it wins whatever its size, and with
    // neither used the result is null, which callers must expect.
    const bool a = from.shape != 0, b = to.shape != 0;
    if (!a || !b)
        return a ? &from : b ? &to : nullptr;
    const double sideA = std::max(from.width, from.height), sideB = std::max(to.width, to.height);
    // The longest side decides before the area: 500 x 200 beats 400 x 400 although its area is
    // smaller.
    if (sideA != sideB)
        return sideA > sideB ? &from : &to;
    // With equal longest sides the larger area wins, and a full tie goes to from, so the choice is
    // repeatable.
    return from.width * from.height >= to.width * to.height ? &from : &to;
}

// The items after the first belong to this object. The first one is deleted only when
// ownsRepresentative is set; otherwise someone else still holds it.
SurveyItem::~SurveyItem()
{
    for (size_t i = 0; i < jobItems.size(); ++i)
        if (i > 0 || ownsRepresentative)
            delete jobItems[i];
}

// Null when no point has this part and number. Parsed numbers start at 1, so a rule without
// FROMPART, which keeps number 0, normally ends here and falls back to the item's own values.
const SurveyPoint* SurveyItem::point(int part, int number) const
{
    for (const SurveyPoint& p : points)
        if (p.part == part && p.number == number)
            return &p;
    return nullptr;
}

double SurveyNominalDiameter(double size)
{
    Database& database = GetDatabase();
    if (DiameterTable* table = DiametersOf(database))
        return table->nominalDiameter(size, true);
    return size;
}

// ------------------------------------------------------------------------------------------ conditions

bool AngleCondition::holds(double a, double t) const
{
    // A condition without a threshold holds for every angle, whatever its operator.
    if (threshold == EstimatingAny)
        return true;
    // The tolerance widens the inclusive operators and narrows the strict ones. With threshold 90
    // and tolerance 0.1, 90.05 is still AtMost and not yet Above, so a measuring error does not
    // push a right angle over the limit.
    switch (op) {
    case Equal: return std::fabs(a - threshold) < t;
    case AtMost: return a < threshold + t;
    case AtLeast: return a > threshold - t;
    case Above: return a > threshold + t;
    case Below: return a < threshold - t;
    default: return false;
    }
}

bool AngleCondition::apply(double& angle, double tolerance) const
{
    // Both numbers are needed for a replacement. A condition with a value alone, as read from
    // "ANGLE =90", leaves the angle unchanged here, though matches does use its value.
    if (threshold == EstimatingAny || value == EstimatingAny || !holds(angle, tolerance))
        return false;
    angle = value;
    return true;
}

// ------------------------------------------------------------------------------------------------ rules

namespace {

// Connectors store a shape and items a kind; this function and KindShape translate between the two
// and must stay each other's inverse. Anything else becomes 0.
int ShapeKind(int shape)
{
    switch (shape) {
    case 1: return SurveyRectangular;
    case 2: return SurveyRound;
    case 3: return SurveyOval;
    default: return 0;
    }
}

int KindShape(int kind)
{
    switch (kind) {
    case SurveyRectangular: return 1;
    case SurveyRound: return 2;
    case SurveyOval: return 3;
    default: return 0;
    }
}

}  // namespace

double EstimatingRule::surveyAngle(const SurveyItem& s) const
{
    const SurveyPoint* p = s.point(fromPart, fromNumber);
    double angle = p ? p->angle : s.angle;
    // Stops at the first replacement, so that a later condition does not work on an angle already
    // replaced. With >80=90 followed by >85=45, 88 becomes 90; without the break it would go on to
    // 45.
    if (hasAngle)
        for (const AngleCondition& condition : angleConditions)
            if (condition.apply(angle, Units::smallDistance()))
                break;
    return angle;
}

double EstimatingRule::surveyLength(const SurveyItem& s) const
{
    const SurveyPoint* p = s.point(fromPart, fromNumber);
    // Unlike angle and size there is no fallback to the item here: no point means length 0.
    return p ? p->length : 0;
}

// One holding condition is enough, and a rule without conditions accepts any angle. The angle
// tested is the one surveyAngle returns, after any replacement, not the measured one.
bool EstimatingRule::passesAngle(const SurveyItem& s) const
{
    if (angleConditions.empty())
        return true;
    const double angle = surveyAngle(s);
    for (const AngleCondition& condition : angleConditions)
        if (condition.holds(angle, Units::smallDistance()))
            return true;
    return false;
}

void EstimatingRule::surveySize(const SurveyItem& s, double& width, double& height) const
{
    const SurveyPoint* p = s.point(fromPart, fromNumber);
    // A point whose connectors are both unused counts like a missing point here, and the item's
    // own size is taken.
    const SurveyConnector* c = p ? p->larger() : nullptr;
    bool round;
    if (c) {
        width = c->width, height = c->height;
        round = c->shape == 2;
    } else {
        width = s.width, height = s.height;
        round = s.kind == SurveyRound;
    }
    // Only the width is mapped, being the diameter of a round shape; the height is passed on as it
    // was found.
    if (round)
        width = SurveyNominalDiameter(width);
}

int EstimatingRule::surveyKind(const SurveyItem& s) const
{
    const SurveyPoint* p = s.point(fromPart, fromNumber);
    if (!p)
        return s.kind;
    const SurveyConnector* c = p->larger();
    // A point without a used connector gives kind 0 and not the item's kind, which differs from
    // the fallback in surveySize.
    return c ? ShapeKind(c->shape) : 0;
}

// Whether c can serve as the estimate item this rule asks for on behalf of s. The class is always
// compared and the flags add the stricter checks, the cheap ones first.
bool EstimatingRule::matches(const SurveyItem& s, const SurveyItem& c, int flags) const
{
    if (c.classId != toCid)
        return false;
    if ((flags & 0x20) && s.difficultyRecord != c.difficultyRecord)
        return false;
    // Without 0x10 the class, and the difficulty if asked for, settle the matter; points, sizes
    // and angles are not looked at.
    if (!(flags & 0x10))
        return true;
    const SurveyPoint* to = c.point(toPart, toNumber);
    if (!to)
        return false;
    const SurveyConnector* candidate = to->larger();
    const SurveyPoint* from = s.point(fromPart, fromNumber);
    const SurveyConnector* surveyed = from ? from->larger() : nullptr;
    const double t = CurrentUnits().tolerance();
    // Sizes are compared only if the rule asks for them and the candidate's point has a used
    // connector; otherwise the angle alone decides.
    if (dims && candidate) {
        const double w = surveyed ? surveyed->width : s.width;
        const double h = surveyed ? surveyed->height : s.height;
        const int shape = surveyed ? surveyed->shape : KindShape(s.kind);
        if (surveyed && surveyed->shape != candidate->shape)
            return false;
        bool equal = false;
        switch (candidate->shape) {
        case 1:
            // A rectangle may be turned by a quarter: 500 x 400 matches 400 x 500. The oval below
            // must agree side by side.
            equal = (std::fabs(w - candidate->width) < t && std::fabs(h - candidate->height) < t) ||
                    (std::fabs(w - candidate->height) < t && std::fabs(h - candidate->width) < t);
            break;
        // For a round shape the width is the diameter, and the height is not compared.
        case 2: equal = std::fabs(w - candidate->width) <= t; break;
        case 3: equal = std::fabs(w - candidate->width) < t && std::fabs(h - candidate->height) < t; break;
        default: equal = shape == candidate->shape; break;
        }
        if (!equal)
            return false;
    }
    if (angleConditions.empty())
        return true;
    const double candidateAngle = to->angle;
    double surveyed_angle = from ? from->angle : s.angle;
    // The first condition that holds for the surveyed angle decides, and later ones are not tried.
    // With >80=90 a surveyed 88 asks for a candidate at 90. A condition without a value asks for
    // the surveyed angle itself, and if none holds there is no match.
    for (const AngleCondition& condition : angleConditions) {
        if (!condition.holds(surveyed_angle, t))
            continue;
        if (condition.value != EstimatingAny)
            surveyed_angle = condition.value;
        return std::fabs(surveyed_angle - candidateAngle) < t;
    }
    return false;
}

// The order in the file matters, as several groups may share a class and the first whose rules all
// pass is taken. A group without rules passes as well, since all_of is true for an empty range.
// The pointer refers into groups and is valid only while that list is unchanged.
const EstimatingRuleGroup* FindEstimatingRuleGroup(const EstimatingRuleGroups& groups, const SurveyItem& s)
{
    for (const EstimatingRuleGroup& group : groups) {
        if (group.fromCid != s.classId)
            continue;
        if (std::all_of(group.rules.begin(), group.rules.end(),
                        [&](const EstimatingRule& rule) { return rule.passesAngle(s); }))
            return &group;
    }
    return nullptr;
}

// --------------------------------------------------------------------------------------------- parsing

namespace {

// Removes spaces and tabs at both ends; a text of nothing else becomes empty, which the callers
// check for.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A prefix test that raises only the line to upper case, so the keyword must be passed in upper
// case.
bool StartsNoCase(const std::string& line, const char* keyword)
{
    const size_t n = std::char_traits<char>::length(keyword);
    if (line.size() < n)
        return false;
    // The cast is needed because toupper is undefined for negative values, which a plain char
    // above 127 may have.
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != keyword[i])
            return false;
    return true;
}

bool EqualsNoCase(const std::string& text, const char* word)
{
    return text.size() == std::char_traits<char>::length(word) && StartsNoCase(text, word);
}

// The operator standing first in the text (a two-character one before a one-character one at the same
// place); the text after it, trimmed, into rest. -1 when there is none.
int FindOperator(const std::string& text, std::string& rest)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '>' && c != '<' && c != '=')
            continue;
        // Only '=' after '>' or '<' makes a pair. ">=45" gives AtLeast with rest "45", while
        // "=>45" gives Equal with rest ">45".
        const bool two = (c == '>' || c == '<') && i + 1 < text.size() && text[i + 1] == '=';
        rest = Trim(text.substr(i + (two ? 2 : 1)));
        if (two)
            return c == '>' ? AngleCondition::AtLeast : AngleCondition::AtMost;
        return c == '=' ? AngleCondition::Equal : c == '>' ? AngleCondition::Above : AngleCondition::Below;
    }
    return -1;
}


// A class id after the first '='.
bool ClassId(const std::string& line, int& id)
{
    const size_t equal = line.find('=');
    if (equal == std::string::npos)
        return false;
    const std::string rest = Trim(line.substr(equal + 1));
    if (rest.empty())
        return false;
    // Reads the leading digits and ignores what follows, so "12 x" gives 12. Without a number, or
    // with one too large for an int, it fails and id keeps its value.
    auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    return error == std::errc() && stop != rest.data();
}

// "BODY n" or "BRANCH n" (upper case), n from 1.
bool PartNumber(const std::string& value, int& part, int& number)
{
    std::string rest;
    if (value.rfind("BRANCH", 0) == 0) {
        part = 1;
        rest = Trim(value.substr(6));
    } else if (value.rfind("BODY", 0) == 0) {
        part = 0;
        rest = Trim(value.substr(4));
    } else {
        return false;
    }
    // Digits only, and at most nine of them, so that atoi cannot overflow an int. Number 0 is
    // refused below because points count from 1.
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos || rest.size() > 9)
        return false;
    number = std::atoi(rest.c_str());
    return number != 0;
}

// Reads the comma-separated conditions after ANGLE. For ">80=90,=45" the first field gives Above
// with threshold 80 and value 90, the second Equal with value 45 and no threshold. Conditions
// added before a bad field stay in the rule, but the caller drops the whole block on an error.
bool AngleConditions(const std::string& text, EstimatingRule& rule)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string rest;
        const int op = FindOperator(field, rest);
        if (op < 0)
            return false;
        AngleCondition condition;
        condition.op = op;
        bool add = true;
        // FALSE adds no condition. TRUE adds one with neither threshold nor value, which holds for
        // every angle and keeps it, so matches then asks for equal angles.
        if (EqualsNoCase(rest, "FALSE")) {
            add = false;
        } else if (EqualsNoCase(rest, "TRUE")) {
        } else if (const size_t equal = rest.find('='); equal != std::string::npos) {
            // A second '=' separates the threshold before it from the value after it; both must be
            // numbers or the line is in error.
            if (!ReadWholeNumber(rest.substr(0, equal), condition.threshold) ||
                !ReadWholeNumber(rest.substr(equal + 1), condition.value))
                return false;
        } else if (!ReadWholeNumber(rest, condition.value)) {
            return false;
        }
        if (add) {
            rule.angleConditions.push_back(condition);
            rule.hasAngle = 1;
        }
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// One line of a TOCID block; false for a line in error.
bool RuleLine(const std::string& line, EstimatingRule& rule)
{
    std::string rest;
    if (StartsNoCase(line, "TYPE")) {
        // A line whose first operator is not '=' is passed over without an error and the default
        // stays; only a wrong word after '=' is refused.
        if (FindOperator(line, rest) != AngleCondition::Equal)
            return true;
        if (EqualsNoCase(rest, "FITTING"))
            rule.type = SurveyFitting;
        else if (EqualsNoCase(rest, "STRAIGHT"))
            rule.type = SurveyStraight;
        else
            return false;
        return true;
    }
    if (StartsNoCase(line, "FROMPART") || StartsNoCase(line, "TOPART")) {
        if (FindOperator(line, rest) != AngleCondition::Equal)
            return true;
        const bool from = StartsNoCase(line, "FROMPART");
        return PartNumber(rest, from ? rule.fromPart : rule.toPart, from ? rule.fromNumber : rule.toNumber);
    }
    if (StartsNoCase(line, "DIMS")) {
        if (FindOperator(line, rest) != AngleCondition::Equal)
            return true;
        if (EqualsNoCase(rest, "TRUE"))
            rule.dims = 1;
        else if (!EqualsNoCase(rest, "FALSE"))
            return false;
        return true;
    }
    if (StartsNoCase(line, "LENGTH")) {
        // The operator may be left out: "LENGTH 300" gives the rest "300" just as "LENGTH=300"
        // does.
        if (FindOperator(line, rest) < 0)
            rest = Trim(line.substr(6));
        if (EqualsNoCase(rest, "FALSE"))
            return true;
        rule.hasLength = 1;
        // Text that is neither TRUE nor a number is no error here: hasLength stays set and the
        // value counts as any.
        if (!EqualsNoCase(rest, "TRUE") && !ReadWholeNumber(rest, rule.lengthValue))
            rule.lengthValue = EstimatingAny;
        return true;
    }
    if (StartsNoCase(line, "ANGLE"))
        return AngleConditions(line.substr(5), rule);
    // Blank lines and unknown keywords inside a rule are accepted and ignored.
    return true;
}

}  // namespace

int ParseEstimatingRulesText(EstimatingRuleGroups& groups, const std::string& text, EstimatingRulesError* error)
{
    groups.clear();
    enum { Outside, AfterHead, InRule } state = Outside;
    EstimatingRuleGroup group;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        at = end;
        // A carriage return and line feed together count as one line end, so the line number in an
        // error agrees with what an editor shows; either one alone ends a line too.
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
        ++lineNumber;
        bool bad = false;
        if (state == Outside) {
            // Text between blocks is ignored until the next FROMCID, so it can hold remarks.
            if (!StartsNoCase(line, "FROMCID"))
                continue;
            group = EstimatingRuleGroup();
            bad = !ClassId(line, group.fromCid);
            state = AfterHead;
        } else if (StartsNoCase(line, "TOCID")) {
            EstimatingRule rule;
            bad = !ClassId(line, rule.toCid);
            group.rules.push_back(rule);
            state = InRule;
        } else if (EqualsNoCase(line, "END")) {
            groups.push_back(std::move(group));
            // Moving leaves the group in an unspecified state, so it is set afresh.
            group = EstimatingRuleGroup();
            state = Outside;
        } else if (state == AfterHead) {
            // Between FROMCID and the first TOCID nothing else is allowed except END; even a blank
            // line stops the reading here.
            bad = true;
        } else {
            // The last rule exists because InRule is entered only after one has been added.
            bad = !RuleLine(line, group.rules.back());
        }
        // The block in progress has not been added to groups yet, so returning here drops it. The
        // result can be 1 in spite of an error if earlier blocks were complete; only error tells
        // the two apart.
        if (bad) {
            if (error)
                *error = EstimatingRulesError{lineNumber, line};
            return groups.empty() ? 0 : 1;
        }
    }
    // A block that the file ends before its END keeps its group.
    if (state != Outside)
        groups.push_back(std::move(group));
    if (error)
        *error = EstimatingRulesError{};
    return groups.empty() ? 0 : 1;
}

int ParseEstimatingRules(EstimatingRuleGroups& groups, const char* path, Window* parent)
{
    // Emptied before the file is opened, so a missing file leaves no rules from an earlier call
    // behind.
    groups.clear();
    File file(path ? path : "");
    if (!path || !file.open(FileRead))
        return 0;
    std::string text;
    char buffer[4096];
    // The loop ends at zero or a negative count, so a failing read is treated like the end of the
    // file and the text read so far is parsed.
    for (int got; (got = file.read(buffer, int(sizeof buffer))) > 0;)
        text.append(buffer, size_t(got));
    file.close();
    EstimatingRulesError error;
    const int read = ParseEstimatingRulesText(groups, text, &error);
    if (error.line && parent) {
        String message, title;
        message.format("%s (%i)\n\n\"%s\"", "Bad Line", error.line, error.text.c_str());
        title.format("%s \"%s\"", "Error Parsing", path);
        FoundationMessage(message.c_str(), title.c_str(), HookOk | HookIconError);
    }
    return read;
}
