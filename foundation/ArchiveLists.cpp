#include "foundation/ArchiveLists.h"

namespace {

// The bytes the smallest stored element takes, so that a damaged count is caught before it is trusted.
template <class T, class Io> void IoValues(Archive& archive, std::vector<T>& list, uint32_t bytesEach, Io io)
{
    int count = int(list.size());
    if (archive.isWriting()) {
        archive.ioCount(count, bytesEach);
        for (T& value : list)
            io(value);
        return;
    }
    list.clear();
    archive.ioCount(count, bytesEach);
    list.reserve(std::size_t(count));
    for (int i = 0; i < count && HoldsPromisedElement(archive, bytesEach); ++i) {
        T value{};
        io(value);
        if (!archive.failed())
            list.push_back(std::move(value));
    }
}

}  // namespace

bool HoldsPromisedElement(Archive& archive, uint32_t leastBytes)
{
    if (archive.failed())
        return false;
    if (leastBytes == 0)
        leastBytes = archive.hasPartLengths() ? 12 : 8;
    if (archive.holds(leastBytes))
        return true;
    archive.failDamaged();
    return false;
}

void IoList(Archive& archive, std::vector<double>& list)
{
    // Files of the older single-precision form store each number in four bytes.
    IoValues(archive, list, archive.hasFloats() ? 4 : 8, [&](double& value) { archive.ioDouble(value); });
}

void IoList(Archive& archive, std::vector<int32_t>& list)
{
    IoValues(archive, list, 4, [&](int32_t& value) { archive.ioInt(value); });
}

void IoList(Archive& archive, std::vector<String>& list)
{
    IoValues(archive, list, 4, [&](String& value) { archive.ioString(value); });
}
