/*
 * Turns a numeric field id into a value of a job header: as text, as a number, or as a pointer for
 * editing in place. Both field classes take the header from the job they report on, read -1 as
 * their own id, and give an empty text or 0 without a job. JobField tries the text first, and only
 * an id that JobHeaderFieldText turns down is computed as a number and formatted. Address ids go a
 * separate way, where the id's range picks the address and its low bits the member.
 */
#include "reports/JobField.h"

#include "framework/User.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"

namespace {
// Dates and times compare correctly as these numbers.
double JobDateNumber(const DateTime& date)
{
    return date.dateKey();
}

double JobTimeNumber(const DateTime& date)
{
    return date.timeKey();
}

String JobFolderLevel(const JobHeader& header, int level)
{
    // Levels count from 1 and the parts from 0: field 336 asks for level 2 and reads part 1. A
    // path with fewer levels gives an empty text.
    if (level < 1 || level > header.projectAreaParts.count())
        return String();
    return *header.projectAreaParts.at(level - 1);
}

const Address* JobAddressOf(const JobHeader& header, int id)
{
    // Each address owns 32 ids starting at a multiple of 32, which is why id & 31 gives the
    // member. Id 1061 lies in the company block, and 1061 & 31 is 5, so it shows text4.
    if (id >= 1024 && id < 1056)
        return &header.customerAddress;
    if (id >= 1056 && id < 1088)
        return &header.companyAddress;
    if (id >= 1088 && id < 1120)
        return &header.secondAddress;
    return nullptr;
}

// Member indexes 0 to 14 in the order of the address's texts; 4 (text 5) and text 7 have no field.
const String* JobAddressMember(const Address& address, int member)
{
    switch (member) {
    case 0: return &address.name;
    case 1: return &address.postalAddress;
    case 2: return &address.text1;
    case 3: return &address.text2;
    case 5: return &address.text4;
    case 6: return &address.text7;
    case 7: return &address.text8;
    case 8: return &address.text9;
    case 9: return &address.text12;
    case 10: return &address.text6;
    case 12: return &address.text13;
    case 13: return &address.text10;
    case 14: return &address.text11;
    default: return nullptr;
    }
}

// The one member held as a number. JobAddressMember gives null for it, so callers must test for it
// separately.
constexpr int JobAddressNumberMember = 11;
}

bool JobHeaderFieldText(const JobHeader& header, int id, String& out)
{
    // Cleared first, because some ids below return true without writing a text.
    out = "";
    switch (id) {
    case 83: out = DateTime(true).dateText(); return true;
    case 237: out = DateTime(true).timeText(); return true;
    case 405: out = TheUser().displayName(); return true;
    case 1: out = header.date.dateText(); return true;
    case 2: out = header.projectArea; return true;
    // Ids 335 to 338 become levels 1 to 4.
    case 335: case 336: case 337: case 338: out = JobFolderLevel(header, id - 334); return true;
    case 339: out = header.jobField1; return true;
    case 340: out = header.jobField2; return true;
    case 462: out = header.auxText4; return true;
    case 4: out = header.companyAddress.name; return true;
    case 14: out = header.companyAddress.postalAddress; return true;
    case 15: out = header.customerAddress.name; return true;
    case 44: out = header.customerAddress.postalAddress; return true;
    case 13: out = header.reference; return true;
    case 59: out = header.name; return true;
    case 449: out = header.userName; return true;
    case 450: out = header.secondDate.dateText(); return true;
    case 457: out = header.secondDate.timeText(); return true;
    case 5011: out = header.projectText; return true;
    // Counts as handled with an empty text, so JobField does not go on to print a formatted 0.
    case 454: return true;
    case 455: out = header.auxText1; return true;
    case 456: out = header.auxText3; return true;
    case 459:
        // A zero estimate number prints as nothing, though JobHeaderFieldNumber still reports it
        // as 0.
        if (header.estimateNumber != 0)
            out.appendFormat("%i", header.estimateNumber);
        return true;
    default: return false;
    }
}

String* JobHeaderTextMember(JobHeader& header, int id)
{
    // The cast only takes off the const that JobAddressOf adds; the header itself came in
    // writable. An address id without a text member ends here with null and is not looked up
    // below.
    if (const Address* address = JobAddressOf(header, id))
        return const_cast<String*>(JobAddressMember(*address, id & 31));
    switch (id) {
    case 339: return &header.jobField1;
    case 340: return &header.jobField2;
    case 462: return &header.auxText4;
    case 13: return &header.reference;
    case 59: return &header.name;
    case 449: return &header.userName;
    case 5011: return &header.projectText;
    case 455: return &header.auxText1;
    case 456: return &header.auxText3;
    default: return nullptr;
    }
}

double* JobHeaderNumberMember(JobHeader& header, int id)
{
    const Address* address = JobAddressOf(header, id);
    return address && (id & 31) == JobAddressNumberMember ? const_cast<double*>(&address->value) : nullptr;
}

double JobHeaderFieldNumber(const JobHeader& header, int id)
{
    switch (id) {
    case 83: return JobDateNumber(DateTime(true));
    case 237: return JobTimeNumber(DateTime(true));
    case 1: return JobDateNumber(header.date);
    case 450: return JobDateNumber(header.secondDate);
    case 457: return JobTimeNumber(header.secondDate);
    case 459: return header.estimateNumber;
    case 388:
        // How many NC program groups the range spans.
        if (header.ncLast < header.ncFirst)
            return 0;
        return header.ncStep < 2 ? header.ncFirst : header.ncFirst / header.ncStep;
    default: return 0;
    }
}

void JobField::valueText(String& out, int id, int, UnitCode unit, int mode) const
{
    out = "";
    const Job* owner = job();
    if (!owner)
        return;
    if (id == -1)
        id = this->id;
    if (!JobHeaderFieldText(owner->header, id, out))
        format(out, numericValue(id, 0, unit, mode), unit);
}

double JobField::numericValue(int id, int, UnitCode, int) const
{
    const Job* owner = job();
    if (!owner)
        return 0;
    return JobHeaderFieldNumber(owner->header, id == -1 ? this->id : id);
}

void JobAddressField::valueText(String& out, int id, int, UnitCode, int) const
{
    out = "";
    const Job* owner = job();
    if (id == -1)
        id = this->id;
    const Address* address = owner ? JobAddressOf(owner->header, id) : nullptr;
    if (!address)
        return;
    const int member = id & 31;
    if (member == JobAddressNumberMember)
        out.formatNumber(address->value, 0, 5, false, false);
    else if (const String* text = JobAddressMember(*address, member))
        out = *text;
}

double JobAddressField::numericValue(int id, int, UnitCode, int) const
{
    const Job* owner = job();
    if (id == -1)
        id = this->id;
    const Address* address = owner ? JobAddressOf(owner->header, id) : nullptr;
    // The address's text members have no number and count as 0.
    if (!address || (id & 31) != JobAddressNumberMember)
        return 0;
    return address->value;
}
