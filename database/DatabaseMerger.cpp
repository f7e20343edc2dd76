#include "database/DatabaseMerger.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "foundation/Archive.h"

#include <tuple>
#include <utility>

namespace {

// How the kinds differ from the plain rule.
enum Family : int {
    Plain,
    BuiltInNotches,   // 0, 32000, 32001 and 32002 are the notch table's own
    BuiltInLayers,    // -4 to -1 are the layer table's own
    CostList,         // a missing entry at 1 to 3 is a built-in rate and keeps its index
    ServiceStart,     // identifiers, -1 none
    ServiceMiddle,    // identifiers, below 100 built in
    ServiceEnd        // identifiers, a negative one is never looked up and a missing record gives -1
};

struct KindRule {
    int member;
    int list;
    Family family;
};

// One row per kind, in DatabaseMerger::Kind order.
constexpr KindRule Rules[DatabaseMerger::KindCount] = {
    {MemberSeams, DatabaseMerger::ListMain, Plain},
    {MemberAirturns, DatabaseMerger::ListMain, Plain},
    {MemberSplitters, DatabaseMerger::ListMain, Plain},
    {MemberDampers, DatabaseMerger::ListMain, Plain},
    {MemberStiffeners, DatabaseMerger::ListMain, Plain},
    {MemberSupports, DatabaseMerger::ListMain, Plain},
    {MemberNotches, DatabaseMerger::ListMain, BuiltInNotches},
    {MemberConnectors, DatabaseMerger::ListMain, Plain},
    {MemberAncillaries, DatabaseMerger::ListMain, Plain},
    {MemberLayers, DatabaseMerger::ListMain, BuiltInLayers},
    {MemberMaterials, DatabaseMerger::ListSecond, Plain},
    {MemberSilencers, DatabaseMerger::ListMain, Plain},
    {MemberSilencers, DatabaseMerger::ListSecond, Plain},
    {MemberCosts, DatabaseMerger::ListCostA, CostList},
    {MemberCosts, DatabaseMerger::ListCostB, CostList},
    {MemberSpecifications, DatabaseMerger::ListMain, Plain},
    {MemberCosts, DatabaseMerger::ListCostRecords, Plain},
    {MemberServiceOptions, DatabaseMerger::ListServiceStart, ServiceStart},
    {MemberServiceOptions, DatabaseMerger::ListServiceMiddle, ServiceMiddle},
    {MemberServiceOptions, DatabaseMerger::ListServiceEnd, ServiceEnd},
    {MemberServiceOptions, DatabaseMerger::ListServiceRecords, ServiceStart},
};

bool IsService(Family family)
{
    return family == ServiceStart || family == ServiceMiddle || family == ServiceEnd;
}

// References that name a table's built-in entries, which no merge touches.
bool PassesUnchanged(Family family, int reference)
{
    switch (family) {
    case BuiltInNotches: return reference == 0 || (reference >= 32000 && reference <= 32002);
    case BuiltInLayers: return reference >= -4 && reference <= -1;
    case ServiceMiddle: return reference < 100;
    default: return false;
    }
}

// Whether the pair lists may already hold the reference: never for "none".
bool MayBeResolved(Family family, int reference)
{
    switch (family) {
    case ServiceStart:
    case ServiceMiddle: return reference != -1;
    case ServiceEnd: return reference >= 0;
    default: return reference != 0;
    }
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Pair lists

void DatabaseMerger::PairList::add(int sourceIndex, int result)
{
    int at = int(from.size());
    from.push_back(sourceIndex);
    to.push_back(result);
    fromAt.emplace(sourceIndex, at);
    toAt.emplace(result, at);
}

int DatabaseMerger::PairList::find(int sourceIndex) const
{
    auto found = fromAt.find(sourceIndex);
    return found == fromAt.end() ? -1 : found->second;
}

void DatabaseMerger::PairList::reverse()
{
    std::swap(from, to);
    std::swap(fromAt, toAt);
}

void DatabaseMerger::MaterialPairList::add(Pair source, Pair result)
{
    if (result.first < 0)
        return;
    materialTo.emplace(source.first, result.first);
    materialFrom.emplace(result.first, source.first);
    if (source.second >= 0 && result.second >= 0) {
        pairTo.emplace(source, result);
        pairFrom.emplace(result, source);
    }
}

void DatabaseMerger::MaterialPairList::reverse()
{
    std::swap(materialTo, materialFrom);
    std::swap(pairTo, pairFrom);
}

// ------------------------------------------------------------------------------------------------
// Merger

DatabaseMerger::DatabaseMerger(Database& source, Database& target, const char* origin, int mode)
    : source(&source), target(&target), keepsOrigins(origin == nullptr), origin(origin ? origin : ""),
      matchMode(mode == CurrentMatchMode ? GetDatabase().setup().matchMode : mode)
{
}

void DatabaseMerger::reverse()
{
    std::swap(source, target);
    for (PairList& list : pairs)
        list.reverse();
    materialPairs.reverse();
}

// Both ask whether the archive failed at all, not only whether it has a failure to report: an archive
// opened to stay quiet about damage must still never merge a damaged block.
bool DatabaseMerger::readSource(Archive& archive)
{
    if (!archive.isReading() || archive.failed())
        return false;
    // Files written before they carried their records end with the items.
    if (archive.tell() >= uint32_t(archive.size()))
        return false;
    int32_t mask = source->sectionMask;
    source->sectionMask = SectionItemRecords;
    archive.ioObject(source);
    source->sectionMask = mask;
    return source->fromFile != 0 && !archive.failed();
}

bool DatabaseMerger::writeTarget(Archive& archive)
{
    if (!archive.isWriting() || archive.failed())
        return false;
    int32_t mask = target->sectionMask;
    target->sectionMask = SectionItemRecords;
    archive.ioObject(target);
    target->sectionMask = mask;
    return !archive.failed();
}

int DatabaseMerger::resolve(Kind kind, int& reference, int referenceKind)
{
    const KindRule& rule = Rules[kind];
    int resolved = IsService(rule.family) ? 0 : 1;
    if (PassesUnchanged(rule.family, reference))
        return resolved;
    Persistent* from = source->member(rule.member);
    Persistent* into = target->member(rule.member);
    const DatabaseTableType* type = source->memberType(rule.member);
    if (!from || !into || !type || !type->findMatch || !type->addCopy)
        return resolved;

    PairList& list = pairs[kind];
    if (MayBeResolved(rule.family, reference)) {
        int at = list.find(reference);
        if (at >= 0) {
            reference = list.to[size_t(at)];
            return resolved;
        }
    }

    MergeRequest request = requestFor(rule.list, referenceKind);
    int result = type->findMatch(*into, *from, reference, request);
    if (result == 0)
        result = type->addCopy(*into, *from, reference, request);
    if (result <= 0 && rule.family == CostList && reference <= 3) {
        result = reference;
    } else if (result <= 0) {
        reference = rule.family == ServiceEnd ? -1 : 0;
        return 0;
    }
    list.add(reference, result);
    reference = result;
    return resolved;
}

int DatabaseMerger::remapEntryNumber(int& number)
{
    if (PassesUnchanged(ServiceMiddle, number))
        return 1;
    PairList& list = pairs[KindServiceMiddle];
    const int at = list.find(number);
    if (at >= 0) {
        number = list.to[size_t(at)];
        return 0;
    }
    Persistent* from = source->member(MemberServiceOptions);
    Persistent* into = target->member(MemberServiceOptions);
    const DatabaseTableType* type = source->memberType(MemberServiceOptions);
    if (!from || !into || !type || !type->remapEntry)
        return 0;
    const int result = type->remapEntry(*into, *from, number, requestFor(ListServiceMiddle, 0));
    if (result >= 0) {
        list.add(number, result);
        number = result;
    }
    return 0;
}

int DatabaseMerger::resolveServiceRecord(int& number)
{
    if (number < 0) {
        number = -1;
        return 0;
    }
    PairList& list = pairs[KindServiceRecord];
    const int at = list.find(number);
    if (at >= 0) {
        number = list.to[size_t(at)];
        return 1;
    }
    const DatabaseTableType* type = source->memberType(MemberServiceOptions);
    const int result = type && type->remapRecord ? type->remapRecord(*this, number) : -1;
    if (result < 0) {
        number = -1;
        return 0;
    }
    list.add(number, result);
    number = result;
    return 1;
}

int DatabaseMerger::resolveMaterial(int& material, int& gauge)
{
    Persistent* from = source->member(MemberMaterials);
    Persistent* into = target->member(MemberMaterials);
    const DatabaseTableType* type = source->memberType(MemberMaterials);
    if (!from || !into || !type || !type->resolvePair)
        return 1;
    const MaterialPairList::Pair source(material, gauge);
    auto known = materialPairs.pairTo.find(source);
    if (known != materialPairs.pairTo.end()) {
        std::tie(material, gauge) = known->second;
        return 1;
    }
    MergeRequest request = requestFor(ListMain, 0);
    auto copied = materialPairs.materialTo.find(material);
    if (copied != materialPairs.materialTo.end())
        request.pairedTarget = copied->second;
    int resolved = type->resolvePair(*into, *from, material, gauge, request);
    if (resolved)
        materialPairs.add(source, {material, gauge});
    return resolved;
}

MergeRequest DatabaseMerger::requestFor(int list, int referenceKind)
{
    MergeRequest request;
    request.list = list;
    request.referenceKind = referenceKind;
    request.mode = matchMode;
    request.source = source;
    request.target = target;
    request.origin = keepsOrigins ? nullptr : origin.c_str();
    request.merger = this;
    return request;
}

void InstallDatabaseMerger()
{
    DatabaseHooks& hooks = TheDatabaseHooks();
    hooks.makeMerger = [](Database& source, Database& target, int mode) {
        return new DatabaseMerger(source, target, nullptr, mode);
    };
    hooks.freeMerger = [](DatabaseMerger* merger) { delete merger; };
}
