#pragma once
// The window-free model of the item numbering dialog: the job's listed items (present in the current
// revision, numbered ones only) with the group and number each had when the dialog opened, the group and
// number changes the dialog's two buttons make, and OK's and Cancel's ends.

#include <cstdint>
#include <vector>

class Job;
class JobItem;

class ItemNumbering {
public:
    explicit ItemNumbering(Job& job);

    // The listed items, in job order (the dialog sorts its rows itself).
    const std::vector<JobItem*>& listed() const { return items; }
    // Whether a listed item already has the group.
    bool groupTaken(int group) const;
    // The group the group button's input starts at: the first selected item's positive group, else 1.
    static int presetGroup(const std::vector<JobItem*>& selected);
    // The selected items get the group; with makeRoom (the user's Yes) every listed item of that group or a
    // higher one moves up by one first.
    void setGroup(const std::vector<JobItem*>& selected, int group, bool makeRoom);
    // The item gets the number; the others close the old gap and open the new one, so the numbers stay a
    // run without repeats.
    void renumber(JobItem* item, int newNumber);
    // OK: the current groups and numbers become the remembered ones and the job's current revision
    // stores each item's number at its index.
    void commit();
    // Cancel: every listed item takes back its remembered group and number.
    void restore();

private:
    struct Remembered {
        int32_t group;
        int32_t number;
    };
    Job& job;
    std::vector<JobItem*> items;
    std::vector<Remembered> remembered;
};
