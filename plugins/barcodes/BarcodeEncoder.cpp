/*
 * Turns a text into the bars and spaces of one of eight barcode families, checking its characters,
 * its length and any check digit it carries. EncodeBarcode clears the symbol and passes it to the
 * family's encoder, which validates the text, works out check characters, appends elements and
 * returns 0 or a status. Elements are stored as narrow or wide, or as a number of modules, and get
 * their final widths when BarcodeModuleRows writes them out as ones and zeros, which BarcodeHexRow
 * packs into hex. Most pattern tables are indexed by a character's value, so a table and its
 * character string must keep the same order.
 */
#include "plugins/barcodes/BarcodeEncoder.h"

#include "plugins/common/BarcodeAbi.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

using Kind = BarcodeElement::Kind;

// ---- building the row

// Narrow and wide elements, alternately bar and space, starting with a bar: "nwnnw...".
void AddTwoWidth(BarcodeSymbol& symbol, const char* pattern, bool startWithBar = true)
{
    // Nothing is merged here: each letter becomes its own element. Callers keep bars and spaces
    // alternating themselves, passing false to put a lone narrow space between two characters.
    bool bar = startWithBar;
    for (const char* p = pattern; *p; ++p, bar = !bar) {
        BarcodeElement e;
        e.bar = bar;
        // A wide element carries a flag instead of a width; the wide to narrow ratio is chosen
        // later, by the wideUnits given to BarcodeModuleRows.
        e.wide = *p == 'w';
        symbol.elements.push_back(e);
    }
}

// Element widths in modules, alternately bar and space, starting with a bar: "211214".
void AddWidths(BarcodeSymbol& symbol, const char* widths)
{
    // The patterns of Code 93 and Code 128 have six elements and so end in a space, which lets the
    // next call start with a bar again without a separator.
    bool bar = true;
    for (const char* p = widths; *p; ++p, bar = !bar) {
        BarcodeElement e;
        e.bar = bar;
        e.units = uint8_t(*p - '0');
        symbol.elements.push_back(e);
    }
}

// Modules as '1' and '0'; runs become one element each, joined to the element before when it is alike.
void AddBits(BarcodeSymbol& symbol, const std::string& bits, Kind kind)
{
    // A digit such as "0001101" becomes four elements: a space of 3, a bar of 2, a space of 1 and
    // a bar of 1. A new element relies on its default units for its first module.
    for (char c : bits) {
        const bool bar = c == '1';
        std::vector<BarcodeElement>& row = symbol.elements;
        // Spaces join whatever their kind, since they have no height. Bars join only within one
        // kind, so that a guard bar cannot merge with a normal bar and lose its own length. Wide
        // elements are left alone because their units do not give their width.
        if (!row.empty() && row.back().bar == bar && !row.back().wide && (!bar || row.back().kind == kind)) {
            ++row.back().units;
            continue;
        }
        BarcodeElement e;
        e.bar = bar;
        e.kind = bar ? kind : Kind::Normal;
        row.push_back(e);
    }
}

void AddSpace(BarcodeSymbol& symbol, int units)
{
    BarcodeElement e;
    e.bar = false;
    e.units = uint8_t(units);
    symbol.elements.push_back(e);
}

// Empty text gives false, so callers that want a length error for it test for empty first.
bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Has no range check. The result indexes pattern tables, so the character must already be known to
// be '0' to '9'.
int Digit(char c)
{
    return c - '0';
}

// ---- Code 39

const char Code39Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Indexed by Mod43Value, in the order of Code39Characters. A pattern has nine elements, three of
// them wide, and both begins and ends with a bar.
const char* const Code39Patterns[] = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn"};
const char* const Code39Start = "nwnnwnwnn";

// The shift pairs of full ASCII Code 39 for each ASCII character (the character itself when it has none).
std::string FullAscii39(unsigned char c)
{
    // Examples: 1 gives "$A", '!' gives "/A", ';' gives "%F", '[' gives "%K" and 'a' gives "+A".
    if (c == 0)
        return "%U";
    if (c >= 1 && c <= 26)
        return std::string("$") + char('A' + c - 1);
    if (c >= 27 && c <= 31)
        return std::string("%") + char('A' + c - 27);
    // Must come before the 33 to 47 range, which also contains '-' and '.'. The characters '$',
    // '%', '+' and '/' are left to that range on purpose: '$' becomes "/D", so a shift character
    // in the data is not read as the start of a pair.
    if (c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return std::string(1, char(c));
    if (c >= 33 && c <= 47)
        return std::string("/") + char('A' + c - 33);
    if (c == ':')
        return "/Z";
    if (c >= 59 && c <= 63)
        return std::string("%") + char('F' + c - 59);
    if (c == '@')
        return "%V";
    if (c >= 91 && c <= 95)
        return std::string("%") + char('K' + c - 91);
    if (c == '`')
        return "%W";
    if (c >= 'a' && c <= 'z')
        return std::string("+") + char('A' + c - 'a');
    if (c >= 123 && c <= 127)
        return std::string("%") + char('P' + c - 123);
    // Bytes from 128 up have no pair; the empty result makes the encoders refuse them.
    return std::string();
}

// Validates and expands the whole text before adding an element, so a refused text leaves the
// symbol's row empty.
int EncodeCode39(const std::string& data, unsigned options, BarcodeSymbol& symbol)
{
    if (data.empty())
        return BarcodeStatusBadLength;
    std::string characters;
    for (char c : data) {
        const std::string coded = options & BarcodeFullAscii ? FullAscii39((unsigned char)c) : std::string(1, c);
        // Single characters must be in the basic set; pairs need no test, as they are built from
        // that set. '*' is the start and stop character, so plain Code 39 refuses it, while full
        // ASCII carries it as "/J".
        if (coded.empty() || (coded.size() == 1 && (c == '*' || Mod43Value(c) < 0)))
            return BarcodeStatusBadCharacter;
        characters += coded;
    }
    if (options & BarcodeCheck) {
        // The sum runs over the expanded characters, shift characters included. For 'a', coded
        // "+A", it is 41 + 10 = 51, and 51 mod 43 = 8 gives the check character '8'.
        int sum = 0;
        for (char c : characters)
            sum += Mod43Value(c);
        characters += Code39Characters[sum % 43];
    }
    AddTwoWidth(symbol, Code39Start);
    for (char c : characters) {
        // Start and character patterns end with a bar, so this narrow space is what separates one
        // character from the next.
        AddTwoWidth(symbol, "n", false);
        AddTwoWidth(symbol, Code39Patterns[Mod43Value(c)]);
    }
    AddTwoWidth(symbol, "n", false);
    AddTwoWidth(symbol, Code39Start);
    // The readable text is the data as given, without the shift pairs or the check character.
    symbol.text = options & BarcodeStartStop ? "*" + data + "*" : data;
    return 0;
}

// ---- Code 93

const char* const Code93Patterns[] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};
// Start and stop share this pattern. The pattern table above has 47 entries: the first 43 follow
// Mod43Value and the last four are the shifts.
const char* const Code93Start = "111141";
// The four shift characters' values: ($), (%), (/) and (+).
constexpr int Shift93Dollar = 43, Shift93Percent = 44, Shift93Slash = 45, Shift93Plus = 46;

// The values that stand for one ASCII character; empty when it has none.
std::vector<int> Ascii93(unsigned char c)
{
    // Unlike full ASCII Code 39, '$', '%', '/' and '+' stand for themselves here, because the
    // shifts are separate symbols with values of their own. 'a' becomes {46, 10}, while '+' is
    // just {41}.
    const int basic = Mod43Value(char(c));
    if (basic >= 0 && c != '*')
        return {basic};
    const std::string pair = FullAscii39(c);
    // Characters coded singly were returned above, so what fails here is a byte from 128 up.
    if (pair.size() != 2)
        return {};
    const int second = Mod43Value(pair[1]);
    switch (pair[0]) {
    case '$': return {Shift93Dollar, second};
    case '%': return {Shift93Percent, second};
    case '/': return {Shift93Slash, second};
    case '+': return {Shift93Plus, second};
    }
    return {};
}

// Weights run 1, 2, 3 and so on from the last value leftwards and start again at 1 after
// maxWeight. For {1, 2, 3} the sum is 3*1 + 2*2 + 1*3 = 10.
int Mod47(const std::vector<int>& values, int maxWeight)
{
    int sum = 0, weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += *it * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

int EncodeCode93(const std::string& data, unsigned, BarcodeSymbol& symbol)
{
    if (data.empty())
        return BarcodeStatusBadLength;
    std::vector<int> values;
    for (char c : data) {
        const std::vector<int> coded = Ascii93((unsigned char)c);
        if (coded.empty())
            return BarcodeStatusBadCharacter;
        values.insert(values.end(), coded.begin(), coded.end());
    }
    // The order matters: the second check character also covers the first. For "A", value 10, the
    // first is 10 and the second is 10*1 + 10*2 = 30.
    values.push_back(Mod47(values, 20));
    values.push_back(Mod47(values, 15));
    AddWidths(symbol, Code93Start);
    for (int v : values)
        AddWidths(symbol, Code93Patterns[v]);
    AddWidths(symbol, Code93Start);
    // The stop pattern ends in a space, so one more bar of a single module is needed to close it.
    AddWidths(symbol, "1");
    symbol.text = data;
    return 0;
}

// ---- Code 128 and GS1-128

const char* const Code128Patterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
// Seven elements and 13 modules, against six elements and 11 modules for the patterns above; the
// extra bar closes the symbol.
const char* const Code128Stop = "2331112";

// Lies above the byte values, so FNC1 can share one token list with the data characters.
constexpr int Fnc1Token = 256;
// The order is relied on: a set is an index into SwitchTo, and StartA + set gives the start codes
// 103, 104 and 105.
enum : int { SetA, SetB, SetC, SetCount };
constexpr int Fnc1 = 102, Shift128 = 98, StartA = 103;
// The code that switches to a set from each other set, and FNC4, by the current set (A, B).
constexpr int SwitchTo[SetCount] = {101, 100, 99};
constexpr int Fnc4In[2] = {101, 100};

// The value of a character in set A or B, -1 when that set lacks it.
int ValueIn(int set, int c)
{
    // Both sets give 'A' the value 33. A line feed is 74 in set A and missing from B; 'a' is 65 in
    // set B and missing from A. Characters from 128 up must have 128 taken off first.
    if (set == SetA)
        return c < 32 ? c + 64 : c < 96 ? c - 32 : -1;
    return c >= 32 && c < 128 ? c - 32 : -1;
}

bool IsDigitToken(int token)
{
    return token >= '0' && token <= '9';
}

// The fewest symbol characters for the tokens: for each position and set, the cheapest way there (a
// character in the set, a shifted one, a digit pair in set C, FNC1 anywhere, a switch of set). Of equally
// short encodings the one with fewer switches and shifts wins, and set B before A at the start, as the
// standard's rules of set choice give.
std::vector<int> Code128Values(const std::vector<int>& tokens)
{
    // best[i][set] is the cheapest way to have coded the first i tokens and be in that set. The
    // table is filled forwards; the result is then read backwards from the cheapest cell at n.
    const size_t n = tokens.size();
    constexpr int Infinite = 1 << 28;
    // One change of set costs a sixteenth of a symbol, enough to settle a tie. "AB12" stays in set
    // B at 5*16 = 80 against 81 through set C, while "AB1234" goes to C at 97 against 112.
    constexpr int Symbol = 16, Change = 1;
    enum Step : int { None, Start, One, Shifted, Pair, Switch };
    struct Cell {
        int cost = Infinite;
        int fromSet = -1;
        Step step = None;
    };
    std::vector<std::array<Cell, SetCount>> best(n + 1);
    // The extra Change is what puts set B before A. "ABC" costs 65 from A and 64 from B.
    best[0][SetA] = {Symbol + Change, -1, Start};
    best[0][SetB] = {Symbol, -1, Start};
    best[0][SetC] = {Symbol, -1, Start};
    auto cost = [](int set, int token) {
        if (token == Fnc1Token)
            return Symbol;
        // Set C takes no single characters; digits get there two at a time through the Pair step
        // below.
        if (set == SetC)
            return Infinite;
        if (token < 128)
            return ValueIn(set, token) >= 0 ? Symbol : Infinite;
        // A character from 128 up takes two symbols: FNC4, then its value less 128.
        return ValueIn(set, token - 128) >= 0 ? 2 * Symbol : Infinite;
    };
    for (size_t i = 0; i <= n; ++i) {
        if (i < n) {
            // Switches are priced from a copy, so one switch cannot build on another at the same
            // position. The source of a switch is then the cheapest set there, whose own cell
            // stays unswitched, and the walk back cannot go round in a circle.
            std::array<Cell, SetCount> before = best[i];
            for (int t = 0; t < SetCount; ++t)
                for (int s = 0; s < SetCount; ++s)
                    if (s != t && before[s].cost + Symbol + Change < best[i][t].cost)
                        best[i][t] = {before[s].cost + Symbol + Change, s, Switch};
        }
        if (i == n)
            break;
        const int token = tokens[i];
        for (int s = 0; s < SetCount; ++s) {
            const int here = best[i][s].cost;
            // Skips sets that cannot be reached at this position.
            if (here >= Infinite)
                continue;
            const int one = cost(s, token);
            if (one < Infinite && here + one < best[i + 1][s].cost)
                best[i + 1][s] = {here + one, s, One};
            // A shift borrows one character from the other of A and B and leaves the current set
            // as it was. For "a", line feed, "b" it costs 81 in all, against 98 for switching to A
            // and back. Testing for less than 128 also keeps out the FNC1 token.
            if (s != SetC && token < 128 && ValueIn(s, token) < 0 && ValueIn(1 - s, token) >= 0
                && here + 2 * Symbol + Change < best[i + 1][s].cost)
                best[i + 1][s] = {here + 2 * Symbol + Change, s, Shifted};
            // A pair advances two tokens for the price of one symbol, which is why it writes to i
            // + 2; the test on i + 1 keeps that within the table.
            if (s == SetC && i + 1 < n && IsDigitToken(token) && IsDigitToken(tokens[i + 1])
                && here + Symbol < best[i + 2][s].cost)
                best[i + 2][s] = {here + Symbol, s, Pair};
        }
    }
    // The strict comparison leaves the earlier set in place on a tie.
    int set = 0;
    for (int s = 1; s < SetCount; ++s)
        if (best[n][s].cost < best[n][set].cost)
            set = s;
    // Walk back, collecting the values in reverse.
    std::vector<int> reversed;
    size_t i = n;
    while (true) {
        const Cell cell = best[i][set];
        if (cell.step == Start) {
            reversed.push_back(StartA + set);
            break;
        }
        if (cell.step == Switch) {
            // A switch uses up no token, so i stays and the walk goes on from the cell of the set
            // it came from.
            reversed.push_back(SwitchTo[set]);
            set = cell.fromSet;
            continue;
        }
        if (cell.step == Pair) {
            // Step back first, so that tokens[i] is the tens digit: '3' and '4' give the value 34.
            i -= 2;
            reversed.push_back(Digit(char(tokens[i])) * 10 + Digit(char(tokens[i + 1])));
            continue;
        }
        --i;
        const int token = tokens[i];
        if (token == Fnc1Token) {
            reversed.push_back(Fnc1);
        } else if (cell.step == Shifted) {
            // The value goes in before its shift, and likewise before FNC4 below, because the list
            // is reversed at the end and the prefix has to come first.
            reversed.push_back(ValueIn(1 - set, token));
            reversed.push_back(Shift128);
        } else if (token >= 128) {
            reversed.push_back(ValueIn(set, token - 128));
            reversed.push_back(Fnc4In[set]);
        } else {
            reversed.push_back(ValueIn(set, token));
        }
    }
    return std::vector<int>(reversed.rbegin(), reversed.rend());
}

// Application identifiers whose data has a predefined length (by their first two digits: the data length),
// which need no FNC1 after them.
int PredefinedLength(const std::string& ai)
{
    static const struct {
        const char* prefix;
        int length;
    } table[] = {{"00", 18}, {"01", 14}, {"02", 14}, {"03", 14}, {"04", 16}, {"11", 6}, {"12", 6}, {"13", 6},
                 {"14", 6},  {"15", 6},  {"16", 6},  {"17", 6},  {"18", 6},  {"19", 6}, {"20", 2}, {"31", 6},
                 {"32", 6},  {"33", 6},  {"34", 6},  {"35", 6},  {"36", 6},  {"41", 13}};
    // An identifier of three or four digits matches by its first two: "3103" finds "31" and needs
    // 6 digits of data. 0 means variable length.
    for (const auto& row : table)
        if (ai.compare(0, 2, row.prefix) == 0)
            return row.length;
    return 0;
}

// One GS1 element string from at: a bracketed identifier of two to four digits and its data up to the next
// opening bracket (end). False when the text there is not written so.
bool Gs1Element(const std::string& data, size_t at, std::string& ai, std::string& value, size_t& end)
{
    // On success end is past at, so a caller can go on from end. An empty value is accepted here
    // and left to the caller to judge.
    if (at >= data.size() || data[at] != '(')
        return false;
    const size_t close = data.find(')', at);
    if (close == std::string::npos)
        return false;
    ai = data.substr(at + 1, close - at - 1);
    if (ai.size() < 2 || ai.size() > 4 || !AllDigits(ai))
        return false;
    end = data.find('(', close + 1);
    if (end == std::string::npos)
        end = data.size();
    value = data.substr(close + 1, end - close - 1);
    return true;
}

// Whether the whole text is GS1 element strings whose data hold no bracket. Only such a text is GS1-128;
// "(A)12" or "(Box 4)" is plain text.
bool IsGs1Form(const std::string& data)
{
    std::string ai, value;
    size_t end = 0;
    // A bad value does not make the text plain: "(10)" still counts as GS1 form, and Gs1Tokens
    // then refuses it for its length instead of having the brackets encoded.
    for (size_t at = 0; at < data.size(); at = end)
        if (!Gs1Element(data, at, ai, value, end) || value.find(')') != std::string::npos)
            return false;
    return !data.empty();
}

// "(01)09501101530003(10)AB12" into FNC1, the identifiers and their data, with FNC1 after each field of
// variable length but the last. A GTIN's check digit must be right.
int Gs1Tokens(const std::string& data, std::vector<int>& tokens)
{
    // FNC1 straight after the start character is what marks the symbol as GS1-128.
    tokens.push_back(Fnc1Token);
    std::string ai, value;
    size_t end = 0;
    for (size_t at = 0; at < data.size(); at = end) {
        if (!Gs1Element(data, at, ai, value, end))
            return BarcodeStatusBadCharacter;
        if (value.empty())
            return BarcodeStatusBadLength;
        for (char c : value)
            if ((unsigned char)c < 33 || (unsigned char)c > 126 || c == ')')
                return BarcodeStatusBadCharacter;
        const int fixed = PredefinedLength(ai);
        // A wrong length and a character that is not a digit both give the length status here.
        if (fixed && (int(value.size()) != fixed || !AllDigits(value)))
            return BarcodeStatusBadLength;
        // These three identifiers are in the fixed table, so the value is known to be all digits
        // and not empty. In 09501101530003 the first 13 digits give the sum 47 and so the check
        // digit 3.
        if ((ai == "00" || ai == "01" || ai == "02")
            && EanCheckDigit(value.substr(0, value.size() - 1)) != Digit(value.back()))
            return BarcodeStatusBadCheck;
        // The brackets are dropped; they belong to the readable text and are not encoded.
        for (char c : ai + value)
            tokens.push_back((unsigned char)c);
        // FNC1 tells a reader where a field of variable length stops. After a predefined length,
        // or at the end of the data, nothing is left to mark.
        if (!fixed && end < data.size())
            tokens.push_back(Fnc1Token);
    }
    return 0;
}

// Code128Characters supplies the start, data and check values; this adds their patterns and the
// stop. The readable text keeps the brackets of GS1 data and shows control characters as spaces.
int EncodeCode128(const std::string& data, unsigned, BarcodeSymbol& symbol)
{
    std::vector<int> values;
    if (const int status = Code128Characters(data, values))
        return status;
    for (int v : values)
        AddWidths(symbol, Code128Patterns[v]);
    AddWidths(symbol, Code128Stop);
    symbol.text = data;
    for (char& c : symbol.text)
        if ((unsigned char)c < 32)
            c = ' ';
    return 0;
}

// ---- EAN, UPC and their add-ons

const char* const EanLeft[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                 "0110001", "0101111", "0111011", "0110111", "0001011"};

// Derives three codes from one table: R is L with bars and spaces exchanged, and G is R read
// backwards. For 0, L is 0001101, R is 1110010 and G is 0100111. A set letter other than L or G
// gives R.
std::string EanDigit(int digit, char set)
{
    std::string bits = EanLeft[digit];
    if (set == 'L')
        return bits;
    for (char& c : bits)
        c = c == '1' ? '0' : '1';
    if (set == 'G')
        std::reverse(bits.begin(), bits.end());
    return bits;
}

// The first of the 13 digits has no bars of its own; it is told by which of the six left digits
// use L and which G. A leading 5 gives "LGGLLG".
const char* const Ean13Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                     "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
// UPC-E's parities for number system 0 by the check digit ('G' even, 'L' odd); system 1 swaps them.
const char* const UpceParity[10] = {"GGGLLL", "GGLGLL", "GGLLGL", "GGLLLG", "GLGGLL",
                                    "GLLGGL", "GLLLGG", "GLGLGL", "GLGLLG", "GLLGLG"};
const char* const AddOn5Parity[10] = {"GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL",
                                      "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};
const char* const AddOn2Parity[4] = {"LL", "LG", "GL", "GG"};
// Modules between a symbol and its add-on: the least each symbology allows (UPC-A 9, the others 7).
constexpr int AddOnGap = 7, UpcaAddOnGap = 9;

// The centre is in modules from the left edge of the first bar, so a digit printed left of the
// symbol has a negative one.
void PlaceDigit(BarcodeSymbol& symbol, char c, double centre, bool overAddOn = false)
{
    symbol.digits.push_back({c, centre, overAddOn});
}

// Digits in a 7-module slot each, from a module position.
void PlaceDigits(BarcodeSymbol& symbol, const std::string& digits, int from)
{
    for (size_t i = 0; i < digits.size(); ++i)
        PlaceDigit(symbol, digits[i], from + 7.0 * double(i) + 3.5);
}

// parity must have at least as many letters as there are digits.
void AddHalf(BarcodeSymbol& symbol, const std::string& digits, const char* parity)
{
    std::string bits;
    for (size_t i = 0; i < digits.size(); ++i)
        bits += EanDigit(Digit(digits[i]), parity[i]);
    AddBits(symbol, bits, Kind::Normal);
}

// Takes 13 digits, check digit included; a UPC-A number comes with a 0 in front. The row is 3 + 42
// + 5 + 42 + 3 = 95 modules wide, so the right half starts at 50.
void AddEan13(BarcodeSymbol& symbol, const std::string& digits, bool upc)
{
    AddBits(symbol, "101", Kind::Guard);
    const std::string left = digits.substr(1, 6), right = digits.substr(7, 6);
    if (upc) {
        // UPC-A's outer digits have guard-length bars.
        AddBits(symbol, EanDigit(Digit(left[0]), 'L'), Kind::Guard);
        // A leading 0 means L throughout, so the parity table is not needed for UPC-A.
        AddHalf(symbol, left.substr(1), "LLLLL");
    } else {
        AddHalf(symbol, left, Ean13Parity[Digit(digits[0])]);
    }
    AddBits(symbol, "01010", Kind::Guard);
    if (upc) {
        AddHalf(symbol, right.substr(0, 5), "RRRRR");
        AddBits(symbol, EanDigit(Digit(right[5]), 'R'), Kind::Guard);
    } else {
        AddHalf(symbol, right, "RRRRRR");
    }
    AddBits(symbol, "101", Kind::Guard);
    if (upc) {
        // The two outer digits are printed beside the symbol, although their bars are within it.
        // The five digits between them on the left start at 10, past the guard and the first
        // digit's 7 modules.
        PlaceDigit(symbol, digits[1], -4.5);
        PlaceDigits(symbol, left.substr(1), 10);
        PlaceDigits(symbol, right.substr(0, 5), 50);
        PlaceDigit(symbol, right[5], 95 + 4.5);
        symbol.textLeft = symbol.textRight = 9;
        symbol.quietLeft = symbol.quietRight = 9;
    } else {
        PlaceDigit(symbol, digits[0], -5.5);
        PlaceDigits(symbol, left, 3);
        PlaceDigits(symbol, right, 50);
        symbol.textLeft = 11;
        symbol.quietLeft = 11;
        symbol.quietRight = 7;
    }
}

// The row is 3 + 28 + 5 + 28 + 3 = 67 modules, so the right digits start at 36.
void AddEan8(BarcodeSymbol& symbol, const std::string& digits)
{
    AddBits(symbol, "101", Kind::Guard);
    AddHalf(symbol, digits.substr(0, 4), "LLLL");
    AddBits(symbol, "01010", Kind::Guard);
    AddHalf(symbol, digits.substr(4, 4), "RRRR");
    AddBits(symbol, "101", Kind::Guard);
    PlaceDigits(symbol, digits.substr(0, 4), 3);
    PlaceDigits(symbol, digits.substr(4, 4), 36);
    symbol.quietLeft = symbol.quietRight = 7;
}

// UPC-E's six digits expanded into the UPC-A number they stand for (system digit first, no check).
std::string ExpandUpce(char system, const std::string& d)
{
    const std::string s(1, system);
    // The branches each give 11 digits. With system 0, "123456" becomes 01234500006 and "120450"
    // becomes 01200000045.
    switch (d[5]) {
    case '0': case '1': case '2': return s + d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3);
    case '3': return s + d.substr(0, 3) + "00000" + d.substr(3, 2);
    case '4': return s + d.substr(0, 4) + "00000" + d[4];
    default: return s + d.substr(0, 5) + "0000" + d[5];
    }
}

// Whether the six digits are a zero suppression at all: a manufacturer code that ends in 0-2 suppresses by
// the last digit, so a 3 after one, a 4 after a 0 and 5-9 after a 0 stand for no UPC-A number.
bool UpceExpands(const std::string& d)
{
    // This keeps one number from having two short forms: "120453" would expand to 01200000045,
    // just as "120450" does, so it is refused.
    switch (d[5]) {
    case '0': case '1': case '2': return true;
    case '3': return d[2] > '2';
    case '4': return d[3] != '0';
    default: return d[4] != '0';
    }
}

// System and check digit have no bars of their own; the parities of the six digits carry both.
// Check 5 gives "GLLGGL" in system 0 and "LGGLLG" in system 1. The row is 3 + 42 + 6 = 51 modules
// wide.
void AddUpce(BarcodeSymbol& symbol, char system, const std::string& six, int check)
{
    std::string parity = UpceParity[check];
    if (system == '1')
        for (char& c : parity)
            c = c == 'G' ? 'L' : 'G';
    AddBits(symbol, "101", Kind::Guard);
    AddHalf(symbol, six, parity.c_str());
    AddBits(symbol, "010101", Kind::Guard);
    PlaceDigit(symbol, system, -4.5);
    PlaceDigits(symbol, six, 3);
    PlaceDigit(symbol, char('0' + check), 51 + 4.5);
    symbol.textLeft = symbol.textRight = 9;
    symbol.quietLeft = 9;
    symbol.quietRight = 7;
}

// Must run after the main symbol is complete, since it measures the row so far to place its
// digits. An empty supplement is accepted and changes nothing.
int AddSupplement(BarcodeSymbol& symbol, const std::string& supplement, int gap)
{
    if (supplement.empty())
        return 0;
    if (!AllDigits(supplement))
        return BarcodeStatusBadCharacter;
    if (supplement.size() != 2 && supplement.size() != 5)
        return BarcodeStatusBadLength;
    int at = 0;
    for (const BarcodeElement& e : symbol.elements)
        at += e.units;
    AddSpace(symbol, gap);
    at += gap;
    const char* parity;
    if (supplement.size() == 2) {
        // The parities act as the check: 53 mod 4 = 1 gives "LG".
        parity = AddOn2Parity[(Digit(supplement[0]) * 10 + Digit(supplement[1])) % 4];
    } else {
        int sum = 0;
        // Weights are 3, 9, 3, 9, 3. For 52495 the sum is 15 + 18 + 12 + 81 + 15 = 141, and its
        // last digit 1 picks "GLGLL".
        for (size_t i = 0; i < 5; ++i)
            sum += Digit(supplement[i]) * (i % 2 == 0 ? 3 : 9);
        parity = AddOn5Parity[sum % 10];
    }
    std::string bits = "1011";
    for (size_t i = 0; i < supplement.size(); ++i) {
        if (i > 0)
            bits += "01";
        bits += EanDigit(Digit(supplement[i]), parity[i]);
        // A digit takes 7 modules and the separator "01" takes 2, hence steps of 9 after the four
        // start modules. Behind an EAN-13 with a gap of 7, the first centre is 102 + 4 + 3.5 =
        // 109.5.
        PlaceDigit(symbol, supplement[i], at + 4 + 9.0 * double(i) + 3.5, true);
    }
    AddBits(symbol, bits, Kind::AddOn);
    // The add-on is now the right edge, so the main symbol's right margins are replaced.
    symbol.quietRight = 5;
    symbol.textRight = 0;
    return 0;
}

// The digits and the supplement after the comma; a check digit given must be right.
int CheckedDigits(const std::string& digits, size_t withoutCheck, std::string& full)
{
    // full comes out complete with its check digit, whether the caller gave one or not. The digits
    // must number withoutCheck or one more, which callers settle by length beforehand.
    if (!AllDigits(digits))
        return BarcodeStatusBadCharacter;
    full = digits.substr(0, withoutCheck);
    const int check = EanCheckDigit(full);
    if (digits.size() > withoutCheck && Digit(digits[withoutCheck]) != check)
        return BarcodeStatusBadCheck;
    full += char('0' + check);
    return 0;
}

void SplitSupplement(const std::string& data, std::string& main, std::string& supplement)
{
    const size_t comma = data.find(',');
    // Without a comma the position is npos, and substr then takes the whole text.
    main = data.substr(0, comma);
    supplement = comma == std::string::npos ? std::string() : data.substr(comma + 1);
}

// ISBN-10 (ten characters, the last its check digit, which may be X; nine are the older SBN, an ISBN without
// its leading 0): the Bookland EAN-13 978 number.
int IsbnDigits(const std::string& given, std::string& ean)
{
    // Callers pass nine or ten characters, so after this the tenth, the check character, is there
    // to read.
    const std::string isbn = given.size() == 9 ? "0" + given : given;
    const std::string nine = isbn.substr(0, 9);
    if (!AllDigits(nine))
        return BarcodeStatusBadCharacter;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += Digit(nine[size_t(i)]) * (10 - i);
    // The outer remainder turns 11 into 0, leaving 0 to 10, with 10 written as X. For 123456789
    // the sum is 210, 210 mod 11 = 1, and the check is X.
    const int check = (11 - sum % 11) % 11;
    const char last = char(std::toupper((unsigned char)isbn[9]));
    if (last != 'X' && (last < '0' || last > '9'))
        return BarcodeStatusBadCharacter;
    if ((last == 'X' ? 10 : Digit(last)) != check)
        return BarcodeStatusBadCheck;
    // The ISBN check digit is dropped and a new one worked out for the EAN: 978123456789 gets 7.
    return CheckedDigits("978" + nine, 12, ean);
}

// The length of the part before the comma picks the form: 7 or 8 for EAN-8, 12 or 13 for EAN-13, 9
// or 10 for ISBN. The shorter length of the EAN forms means the check digit is to be added.
int EncodeEan(const std::string& data, unsigned, BarcodeSymbol& symbol)
{
    std::string main, supplement, digits;
    SplitSupplement(data, main, supplement);
    int status = 0;
    if (main.size() == 7 || main.size() == 8) {
        if (!(status = CheckedDigits(main, 7, digits)))
            AddEan8(symbol, digits);
    } else if (main.size() == 12 || main.size() == 13) {
        if (!(status = CheckedDigits(main, 12, digits)))
            AddEan13(symbol, digits, false);
    } else if (main.size() == 9 || main.size() == 10) {
        if (!(status = IsbnDigits(main, digits))) {
            AddEan13(symbol, digits, false);
            symbol.upperText = "ISBN " + main;
        }
    } else {
        status = AllDigits(main) ? BarcodeStatusBadLength : BarcodeStatusBadCharacter;
    }
    if (status)
        return status;
    symbol.text = digits;
    return AddSupplement(symbol, supplement, AddOnGap);
}

// 11 or 12 digits make a UPC-A and 6 to 8 a UPC-E. The supplement is looked at last, when the main
// symbol is already in the row.
int EncodeUpc(const std::string& data, unsigned, BarcodeSymbol& symbol)
{
    std::string main, supplement, digits;
    SplitSupplement(data, main, supplement);
    if (!AllDigits(main))
        return main.empty() ? BarcodeStatusBadLength : BarcodeStatusBadCharacter;
    int status = 0;
    if (main.size() == 11 || main.size() == 12) {
        if (!(status = CheckedDigits(main, 11, digits)))
            AddEan13(symbol, "0" + digits, true);
    } else if (main.size() >= 6 && main.size() <= 8) {
        // Six digits are number system 0; seven and eight lead with the system digit (0 or 1), eight end
        // with the check digit.
        const char system = main.size() == 6 ? '0' : main[0];
        if (system != '0' && system != '1')
            return BarcodeStatusBadCharacter;
        const std::string six = main.substr(main.size() == 6 ? 0 : 1, 6);
        if (!UpceExpands(six))
            return BarcodeStatusBadCharacter;
        // The check digit belongs to the expanded number, not to the six digits: "123456" expands
        // to 01234500006, whose check digit is 5.
        const int check = EanCheckDigit(ExpandUpce(system, six));
        if (main.size() == 8 && Digit(main[7]) != check)
            return BarcodeStatusBadCheck;
        AddUpce(symbol, system, six, check);
        digits = std::string(1, system) + six + char('0' + check);
    } else {
        status = BarcodeStatusBadLength;
    }
    if (status)
        return status;
    symbol.text = digits;
    return AddSupplement(symbol, supplement, main.size() >= 11 ? UpcaAddOnGap : AddOnGap);
}

// ---- Interleaved 2 of 5

const char* const TwoOfFive[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                   "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

int EncodeInterleaved(const std::string& data, unsigned options, BarcodeSymbol& symbol)
{
    if (data.empty())
        return BarcodeStatusBadLength;
    if (!AllDigits(data))
        return BarcodeStatusBadCharacter;
    std::string digits = data;
    if (options & BarcodeCheck) {
        int sum = 0, weight = 3;
        // Weights alternate 3 and 1 from the right. For "123" the sum is 9 + 2 + 3 = 14, which
        // gives the check digit 6.
        for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
            sum += Digit(*it) * weight;
        digits += char('0' + (10 - sum % 10) % 10);
    }
    // Digits are coded in pairs, so an odd count gets a leading 0. This follows the check digit,
    // which counts towards the length: "123" becomes "0123" without a check and "1236" with one.
    if (digits.size() % 2)
        digits.insert(digits.begin(), '0');
    AddTwoWidth(symbol, "nnnn");
    for (size_t i = 0; i < digits.size(); i += 2) {
        // The first digit of a pair sets the widths of the five bars and the second those of the
        // spaces between them. "12" mixes wnnnw and nwnnw into "wnnwnnnnww".
        const char* bars = TwoOfFive[Digit(digits[i])];
        const char* spaces = TwoOfFive[Digit(digits[i + 1])];
        for (int k = 0; k < 5; ++k) {
            const char pair[3] = {bars[k], spaces[k], 0};
            AddTwoWidth(symbol, pair);
        }
    }
    AddTwoWidth(symbol, "wnn");
    symbol.text = digits;
    return 0;
}

// ---- Codabar

const char CodabarCharacters[] = "0123456789-$:/.+ABCD";
// In the order of CodabarCharacters. The last four, values 16 to 19, are the start and stop
// characters.
const char* const CodabarPatterns[] = {
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
    "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn"};

int CodabarValue(char c)
{
    // strchr also matches the terminating zero of the string, so a zero character needs the
    // separate test on c.
    const char* at = std::strchr(CodabarCharacters, c);
    return c && at ? int(at - CodabarCharacters) : -1;
}

// A start or stop character (A to D, or T, N, * and E, which stand for them), as A to D; 0 when not one.
char CodabarEnd(char c)
{
    switch (std::toupper((unsigned char)c)) {
    case 'A': case 'T': return 'A';
    case 'B': case 'N': return 'B';
    case 'C': case '*': return 'C';
    case 'D': case 'E': return 'D';
    }
    return 0;
}

int EncodeCodabar(const std::string& data, unsigned options, BarcodeSymbol& symbol)
{
    if (data.empty())
        return BarcodeStatusBadLength;
    // A single character cannot be both start and stop, so last stays 0 for it.
    const char first = CodabarEnd(data.front()), last = data.size() > 1 ? CodabarEnd(data.back()) : 0;
    std::string inner = data;
    char start = 'A', stop = 'B';
    if (first && last) {
        start = first;
        stop = last;
        inner = data.substr(1, data.size() - 2);
    } else if (first || CodabarEnd(data.back())) {
        return BarcodeStatusBadCharacter;
    }
    if (inner.empty())
        return BarcodeStatusBadLength;
    for (char c : inner)
        if (CodabarValue(c) < 0 || CodabarValue(c) > 15)
            return BarcodeStatusBadCharacter;
    std::string characters = start + inner;
    if (options & BarcodeCheck) {
        // The check character makes the total, start and stop included, a multiple of 16. For "12"
        // between A and B, 16 + 1 + 2 + 17 = 36 needs 12 more, which is ':'.
        int sum = CodabarValue(stop);
        for (char c : characters)
            sum += CodabarValue(c);
        characters += CodabarCharacters[(16 - sum % 16) % 16];
    }
    characters += stop;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i > 0)
            AddTwoWidth(symbol, "n", false);
        AddTwoWidth(symbol, CodabarPatterns[CodabarValue(characters[i])]);
    }
    symbol.text = options & BarcodeStartStop ? std::string(1, start) + inner + stop : inner;
    return 0;
}

// ---- PostNet

const char* const PostNetDigits[10] = {"11000", "00011", "00101", "00110", "01001",
                                       "01010", "01100", "10001", "10010", "10100"};

// Bars are one element each, with a space of one module before every bar but the first.
void AddPostalBar(BarcodeSymbol& symbol, bool tall)
{
    if (!symbol.elements.empty())
        AddSpace(symbol, 1);
    BarcodeElement e;
    e.kind = tall ? Kind::Normal : Kind::Short;
    symbol.elements.push_back(e);
}

int EncodePostNet(const std::string& data, unsigned, BarcodeSymbol& symbol)
{
    std::string digits;
    for (char c : data) {
        if (c == '-' || c == ' ')
            continue;
        if (c < '0' || c > '9')
            return BarcodeStatusBadCharacter;
        digits += c;
    }
    const size_t n = digits.size();
    if (n != 5 && n != 6 && n != 9 && n != 10 && n != 11 && n != 12)
        return BarcodeStatusBadLength;
    // With 6, 10 or 12 digits the last is taken as the check digit; 5, 9 or 11 have it added.
    const size_t plain = n == 6 || n == 10 || n == 12 ? n - 1 : n;
    int sum = 0;
    for (size_t i = 0; i < plain; ++i)
        sum += Digit(digits[i]);
    // The check digit brings the digit sum to a multiple of 10: "12345" sums to 15 and gets 5.
    const int check = (10 - sum % 10) % 10;
    if (plain < n && Digit(digits[plain]) != check)
        return BarcodeStatusBadCheck;
    digits = digits.substr(0, plain) + char('0' + check);
    // A tall bar at either end frames the digits.
    AddPostalBar(symbol, true);
    for (char c : digits)
        for (const char* p = PostNetDigits[Digit(c)]; *p; ++p)
            AddPostalBar(symbol, *p == '1');
    AddPostalBar(symbol, true);
    // Tells BarcodeModuleRows to write two rows, since the height of the bars carries the data
    // here.
    symbol.postal = true;
    symbol.text = digits;
    return 0;
}

} // namespace

// The index doubles as the Code 39 check value and the row in the Code 39 and Code 93 tables; -1
// means not in the set. Lower case letters are not in it.
int Mod43Value(char c)
{
    const char* at = std::strchr(Code39Characters, c);
    return c && at ? int(at - Code39Characters) : -1;
}

// Counting weights from the right lets one function serve numbers of different lengths, and
// leading zeros change nothing. "1234567" sums to 60 and gets 0. The text must be digits.
int EanCheckDigit(const std::string& digits)
{
    int sum = 0, weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
        sum += Digit(*it) * weight;
    return (10 - sum % 10) % 10;
}

// Gives the start value, the data and the check value, without the stop pattern. values is cleared
// first, so it is empty after a failure.
int Code128Characters(const std::string& data, std::vector<int>& values)
{
    values.clear();
    if (data.empty())
        return BarcodeStatusBadLength;
    std::vector<int> tokens;
    if (IsGs1Form(data)) {
        if (const int status = Gs1Tokens(data, tokens))
            return status;
    } else {
        for (char c : data)
            tokens.push_back((unsigned char)c);
    }
    values = Code128Values(tokens);
    // The start value has weight 1, like the first value after it. "AB12" gives 104 + 33 + 2*34 +
    // 3*17 + 4*18 = 328, and 328 mod 103 = 19.
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        sum += int(i) * values[i];
    values.push_back(sum % 103);
    return 0;
}

// Use the symbol only when the result is 0: a bad supplement, for one, is found after the main
// bars have been added.
int EncodeBarcode(BarcodeFamily family, const std::string& data, unsigned options, BarcodeSymbol& symbol)
{
    symbol = BarcodeSymbol();
    switch (family) {
    case BarcodeFamily::Code39: return EncodeCode39(data, options, symbol);
    case BarcodeFamily::Upc: return EncodeUpc(data, options, symbol);
    case BarcodeFamily::Ean: return EncodeEan(data, options, symbol);
    case BarcodeFamily::Interleaved: return EncodeInterleaved(data, options, symbol);
    case BarcodeFamily::Codabar: return EncodeCodabar(data, options, symbol);
    case BarcodeFamily::Code93: return EncodeCode93(data, options, symbol);
    case BarcodeFamily::Code128: return EncodeCode128(data, options, symbol);
    case BarcodeFamily::PostNet: return EncodePostNet(data, options, symbol);
    }
    // Reached when family holds a number outside the listed values.
    return BarcodeStatusBadRecord;
}

// Gives one row, or for postal symbols two: first the tall bars alone, with short ones left as
// blank, then the bars of both heights. With wideUnits 3 a wide bar and a narrow space of one
// module give "1110".
std::vector<std::string> BarcodeModuleRows(const BarcodeSymbol& symbol, int wideUnits)
{
    std::string all, tall;
    for (const BarcodeElement& e : symbol.elements) {
        const int units = e.wide ? wideUnits : e.units;
        all.append(size_t(units), e.bar ? '1' : '0');
        tall.append(size_t(units), e.bar && e.kind != BarcodeElement::Short ? '1' : '0');
    }
    if (symbol.postal)
        return {tall, all};
    return {all};
}

// Packs four modules into a hex digit, leftmost highest, with a space after two digits. A short
// last group is filled with zeros: "101010101" gives "AA 8".
std::string BarcodeHexRow(const std::string& row)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < row.size(); i += 4) {
        int nibble = 0;
        for (size_t k = 0; k < 4; ++k)
            nibble = nibble << 1 | (i + k < row.size() && row[i + k] == '1');
        if (i > 0 && i % 8 == 0)
            out += ' ';
        out += hex[nibble];
    }
    return out;
}
