#include "database/PanelGroup.h"

#include "controls/Control.h"

PanelGroup::PanelGroup(const char* caption, int columnMode, int fieldId)
    : caption(caption ? caption : ""), columnMode(columnMode), fieldId(fieldId)
{
}

PanelGroup::~PanelGroup()
{
    delete captionControl;
    delete lockButton;
    editors.deleteAllObjects();
}

void PanelGroup::addEditor(Control* control, bool isWatched, bool tabStop)
{
    if (!control)
        return;
    editors.insertAt(control);
    tabStops.push_back(tabStop ? 1 : 0);
    if (isWatched)
        watched.push_back(control);
}

bool PanelGroup::showsField(int controlId) const
{
    for (Control* c : watched)
        if (c->controlId() == controlId)
            return true;
    return false;
}

bool PanelGroup::hasControl(const Control* control) const
{
    if (!control)
        return false;
    if (control == captionControl || control == lockButton)
        return true;
    for (int i = 0; i < editors.count() && i < 3; ++i)
        if (editors.at(i) == control)
            return true;
    return false;
}

void PanelGroup::switchButton(bool flip)
{
    if (lockButton)
        lockButton->enable(flip ? !lockButton->isEnabled() : false);
}

void PanelGroup::showLock()
{
    if (lockButton)
        lockButton->invalidate();
}

void PanelGroup::lock()
{
    if (!lockWord) {
        switchButton(false);
        return;
    }
    *lockWord = 1;
    showLock();
}

void PanelGroup::toggleLock()
{
    if (!lockWord) {
        switchButton(true);
        return;
    }
    *lockWord = *lockWord ? 0 : 1;
    showLock();
}

void PanelGroup::loadAll()
{
    for (int i = 0; i < editors.count(); ++i)
        editors.at(i)->load();
    showLock();
}

bool PanelGroup::saveAll()
{
    bool all = true;
    for (int i = 0; i < editors.count(); ++i)
        if (!editors.at(i)->save())
            all = false;
    return all;
}

bool PanelGroup::validateAll()
{
    for (int i = 0; i < editors.count(); ++i)
        if (!editors.at(i)->validate())
            return false;
    return true;
}

void PanelGroup::disableAll()
{
    if (captionControl)
        captionControl->enable(false);
    for (int i = 0; i < editors.count(); ++i)
        editors.at(i)->enable(false);
    if (lockButton)
        lockButton->enable(false);
}
