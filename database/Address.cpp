/*
 * Copies, compares, resets and serialises one address record. The copy constructor, assignment and
 * clear() all go through copyFrom(), so a member left out there is lost in all three. equals() and
 * io() name the members again, so a new one has to be added in each of the three lists.
 */
#include "database/Address.h"

#include <cmath>

Address::Address(const Address& other) : Persistent(other)
{
    copyFrom(other);
}

Address& Address::operator=(const Address& other)
{
    copyFrom(other);
    return *this;
}

void Address::copyFrom(const Address& other)
{
    if (&other == this)
        return;
    id = other.id;
    name = other.name;
    postalAddress = other.postalAddress;
    text1 = other.text1;
    text2 = other.text2;
    text3 = other.text3;
    text4 = other.text4;
    text5 = other.text5;
    text6 = other.text6;
    text7 = other.text7;
    text8 = other.text8;
    text9 = other.text9;
    text10 = other.text10;
    text11 = other.text11;
    value = other.value;
    text12 = other.text12;
    text13 = other.text13;
}

namespace {

// Record texts match as record names do: same length, a-z taken as A-Z, every other byte as it is.
bool SameText(const String& a, const String& b)
{
    // The loop below indexes both texts by a's length, so unequal lengths have to leave first.
    if (a.length() != b.length())
        return false;
    const char* p = a.c_str();
    const char* q = b.c_str();
    for (int i = 0; i < a.length(); ++i) {
        char c = p[i] >= 'a' && p[i] <= 'z' ? char(p[i] - 32) : p[i];
        char d = q[i] >= 'a' && q[i] <= 'z' ? char(q[i] - 32) : q[i];
        if (c != d)
            return false;
    }
    return true;
}

}  // namespace

bool Address::equals(const Address& other) const
{
    // The id comes first, which spares the text comparisons when the ids differ. Values of 2.0 and
    // 2.0005 count as equal; a NaN value makes an address unequal even to itself.
    return id == other.id && SameText(name, other.name) && SameText(postalAddress, other.postalAddress)
        && SameText(text1, other.text1) && SameText(text2, other.text2) && SameText(text3, other.text3)
        && SameText(text4, other.text4) && SameText(text5, other.text5) && SameText(text6, other.text6)
        && SameText(text7, other.text7) && SameText(text8, other.text8) && SameText(text9, other.text9)
        && SameText(text10, other.text10) && SameText(text11, other.text11) && SameText(text12, other.text12)
        && SameText(text13, other.text13) && std::fabs(value - other.value) <= 0.001;
}

void Address::clear()
{
    // A default Address has id 0, empty texts and value 0.0, so the link to the book entry goes as
    // well.
    copyFrom(Address());
}

int Address::io(Archive& archive)
{
    // Older files split two texts into a prefix and the rest and kept text10 as a number; those fields
    // are written empty and folded back in when read.
    String olderPrefix5;
    String olderPrefix6;
    int32_t olderNumber10 = 0;
    // The order of these calls is the record's layout for reading and writing alike; moving or
    // dropping one shifts all that follow.
    archive.ioInt(id);
    archive.ioString(name);
    archive.ioString(postalAddress);
    archive.ioString(text1);
    archive.ioString(text2);
    archive.ioString(text3);
    archive.ioString(text4);
    archive.ioString(olderPrefix5);
    archive.ioString(text5);
    archive.ioString(olderPrefix6);
    archive.ioString(text6);
    archive.ioString(text7);
    archive.ioString(text8);
    archive.ioString(text9);
    archive.ioInt(olderNumber10);
    archive.ioString(text10);
    archive.ioString(text11);
    archive.ioDouble(value);
    archive.ioString(text12);
    archive.ioString(text13);
    if (archive.isReading()) {
        // A prefix "12" and a rest "34" become "12 34"; with an empty prefix the text stays as
        // read.
        if (!olderPrefix5.isEmpty())
            text5 = olderPrefix5.plus(" ").plusString(text5);
        if (!olderPrefix6.isEmpty())
            text6 = olderPrefix6.plus(" ").plusString(text6);
        // A text that was read wins over the number, and 0 counts as no number: 75 with an empty
        // text10 gives "75".
        if (text10.isEmpty() && olderNumber10 != 0)
            text10.format("%d", int(olderNumber10));
    }
    return archive.endBlock();
}
