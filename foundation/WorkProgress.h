#pragma once
// What long logic (nesting, NC output, part checks and contour work, exports) tells whoever watches it while
// it works: a status line and a bar of nested stages. The window layer's progress box and bar implement it;
// a test or benchmark passes its own, or none (a null pointer shows nothing). The logic calls it on the
// thread that does the work, so an implementation that shows it elsewhere hands it on itself. Not owned by
// the logic. Each member does nothing unless overridden, so a watcher takes only what it shows.

class WorkProgress {
public:
    virtual ~WorkProgress() = default;

    // The status line.
    virtual void status(const char* text) { (void)text; }
    // The innermost stage at position of total.
    virtual void progress(double total, double position) { (void)total, (void)position; }
    // A stage spanning one step of the current innermost one, until popStage completes and removes it.
    virtual void pushStage(int steps) { (void)steps; }
    virtual void popStage() {}
    // One step of the innermost stage.
    virtual void step() {}
};
