#include "reports/pages/IslandLeadDialog.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/Panel.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"
#include "tables/machines/LeadSetPage.h"
#include "tables/machines/LeadTable.h"

#include <windows.h>

#include <algorithm>

namespace {
enum : int {
    MsgLeadCaption = 264, MsgLeadRefused = 591, MsgLeadRefusedWhy = 592, MsgLeadRefusedTitle = 593
};
constexpr int LoopKindTexts[] = {38, 2949, 2950, 2951};
constexpr double SmallestBox = 0.1;

bool IsLeadPath(const IslandPath* path)
{
    return path && path->processKind >= ProcessLeadIn && path->processKind <= ProcessExtension;
}

void Include(Extent& box, bool& any, const Point3& p)
{
    if (!any) {
        box = Extent(p, p);
        any = true;
        return;
    }
    box.minX() = std::min(box.minX(), p.x);
    box.minY() = std::min(box.minY(), p.y);
    box.maxX() = std::max(box.maxX(), p.x);
    box.maxY() = std::max(box.maxY(), p.y);
}

// The box of the lead paths at both ends of the island, grown by a third on each side; a small box round
// the island's start without any.
Extent LeadBox(const Island& island)
{
    Extent box;
    bool any = false;
    auto take = [&](const IslandPath* path) {
        for (const PathElement* element : path->elements)
            if (element) {
                Include(box, any, element->startPoint());
                Include(box, any, element->midPoint());
                Include(box, any, element->endPoint());
            }
    };
    int first = 0;
    for (; first < island.pathCount() && IsLeadPath(island.path(first)); first++)
        take(island.path(first));
    for (int last = island.pathCount() - 1; last >= first && IsLeadPath(island.path(last)); last--)
        take(island.path(last));
    if (!any) {
        Point3 start;
        for (int i = 0; i < island.pathCount(); i++)
            if (const IslandPath* path = island.path(i); path && path->elements.count()) {
                start = path->elements.at(0)->startPoint();
                break;
            }
        const double h = SmallestBox / 2 + 0.05;
        return Extent::fromBounds(start.x - h, start.y - h, start.x + h, start.y + h);
    }
    if (box.maxX() - box.minX() < SmallestBox) {
        box.minX() -= 0.05;
        box.maxX() += 0.05;
    }
    if (box.maxY() - box.minY() < SmallestBox) {
        box.minY() -= 0.05;
        box.maxY() += 0.05;
    }
    const double dx = (box.maxX() - box.minX()) / 3, dy = (box.maxY() - box.minY()) / 3;
    return Extent::fromBounds(box.minX() - dx, box.minY() - dy, box.maxX() + dx, box.maxY() + dy);
}

int LengthDecimals()
{
    int shown = 1, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    return shown;
}
} // namespace

// The island copy's start drawn into the dialog's panel.
class IslandLeadPreview : public Panel {
public:
    IslandLeadPreview(Window* dialog, int itemId, const IslandLeadDialog& owner) : Panel(dialog, itemId), owner(owner) {}

    int paint(WindowMessage& m) override
    {
        const Island* island = owner.islandCopy();
        DrawContext* dc = drawContext();
        if (!island || !dc || !handle())
            return Panel::paint(m);
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(handle(), &ps);
        dc->begin(hdc);
        RECT client;
        GetClientRect(handle(), &client);
        const IntRect area(client.left, client.top, client.right, client.bottom);
        Brush white(Colour(255, 255, 255));
        dc->fillRect(area, &white);
        view.fit(dc, area, LeadBox(*island));
        const bool stopsShort = owner.lead().overcut < 0;
        if (stopsShort) {
            Pen wide(Colour(255, 255, 255), PS_SOLID, 3);
            dc->pushPen(&wide);
            for (int i = 0; i < island->pathCount(); i++)
                if (IslandPath* path = island->path(i); path && path->processKind == ProcessExtension)
                    path->drawElements(view, nullptr, nullptr);
            dc->popPen();
        }
        Pen red(Colour(255, 0, 0), PS_SOLID, 2);
        dc->pushPen(&red);
        for (int i = 0; i < island->pathCount(); i++) {
            IslandPath* path = island->path(i);
            if (path && (path->processKind == ProcessLeadIn || path->processKind == ProcessLeadOut ||
                         (path->processKind == ProcessExtension && !stopsShort)))
                path->drawElements(view, nullptr, nullptr);
        }
        dc->popPen();
        dc->end();
        EndPaint(handle(), &ps);
        return 1;
    }

private:
    const IslandLeadDialog& owner;
    ViewTransform view;
};

IslandLeadDialog::IslandLeadDialog(Window* parent, const Island* island)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), working(std::make_unique<Part>()),
      edited(std::make_unique<Lead>())
{
    if (island) {
        copy = island->clone();
        working->islands.insertAt(copy);
        edited->assign(island->lead);
    }
}

IslandLeadDialog::~IslandLeadDialog() = default;

int IslandLeadDialog::onInit(WindowMessage&)
{
    setText(TheDictionary().text(MsgLeadCaption));
    if (!copy)
        return 0;
    busy = 1;
    const LeadTable& table = LeadsOf(GetDatabase());
    leadSets = new ComboBox(this, ItemLeadSet);
    for (int i = 0; i < table.count(); i++)
        leadSets->addString(table.leadSlot(i).name.c_str(), i);
    LeadSet candidate;
    candidate.leadOfKind(copy->kind).assign(*edited);
    chosenSet = table.count() ? candidate.closestInTable(*copy, table) : -1;
    SendMessageA(GetDlgItem(handle(), ItemLeadSet), CB_SETCURSEL, WPARAM(chosenSet), 0);
    inKinds = new LeadKindCombo(this, ItemInKind, edited.get(), true, &table.customLeads);
    outKinds = new LeadKindCombo(this, ItemOutKind, edited.get(), false, &table.customLeads);
    const int decimals = LengthDecimals();
    inValue = new NumberEdit(this, ItemInValue, &edited->inLength, 10, decimals, 0, 2147483647.0);
    outValue = new NumberEdit(this, ItemOutValue, &edited->outLength, 10, decimals, 0, 2147483647.0);
    new NumberEdit(this, ItemOvercut, &edited->overcut, 10, decimals);
    loopKinds = new ComboBox(this, ItemLoopKind, &edited->loopKind);
    for (int i = 0; i < int(std::size(LoopKindTexts)); i++)
        loopKinds->addString(TheDictionary().text(LoopKindTexts[i]), i);
    new NumberEdit(this, ItemLoopSize, &edited->loopSize, 10, decimals);
    new NumberEdit(this, ItemLoopAngle, &edited->loopAngle, 10, decimals);
    preview = new IslandLeadPreview(this, ItemPreview, *this);
    loadControls();
    for (int id : {ItemInKind, ItemOutKind, ItemLoopKind})
        onCommand(this, &IslandLeadDialog::onChanged, id, CBN_SELCHANGE);
    for (int id : {ItemInValue, ItemOutValue, ItemOvercut, ItemLoopSize, ItemLoopAngle})
        onCommand(this, &IslandLeadDialog::onChanged, id, EN_CHANGE);
    onCommand(this, &IslandLeadDialog::onLeadSet, ItemLeadSet, CBN_SELCHANGE);
    if (Window* owner = parent()) {
        RECT outer, mine;
        GetWindowRect(owner->handle(), &outer);
        GetWindowRect(handle(), &mine);
        const int w = mine.right - mine.left, h = mine.bottom - mine.top;
        SetWindowPos(handle(), nullptr, (outer.left + outer.right - w) / 2, (outer.top + outer.bottom - h) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
    busy = 0;
    update();
    return 1;
}

void IslandLeadDialog::loadControls()
{
    const int before = busy;
    busy = 1;
    firstInvalidControl();
    EnableWindow(GetDlgItem(handle(), ItemInValue), edited->inKind < CustomLeadKind);
    EnableWindow(GetDlgItem(handle(), ItemOutValue), edited->outKind < CustomLeadKind);
    busy = before;
}

void IslandLeadDialog::update()
{
    if (busy || !copy)
        return;
    busy = 1;
    // A value that does not pass its check is not taken: the lead keeps what it had.
    invalidControl();
    const LeadTable& table = LeadsOf(GetDatabase());
    const std::vector<CustomLeadShape> shapes = table.customLeadShapes();
    edited->resolveCustomLeads(shapes);
    copy->applyLeads(*edited);
    if (!copy->lead.equals(*edited)) {
        String text;
        text.format("%s.\n%s.", TheDictionary().text(MsgLeadRefused), TheDictionary().text(MsgLeadRefusedWhy));
        MessageAnswer answer;
        ShowMessageBox(answer, this, text.c_str(), TheDictionary().text(MsgLeadRefusedTitle), MB_OK | MB_ICONINFORMATION);
        edited->assign(copy->lead);
        inKinds->bind(edited.get(), true);
        outKinds->bind(edited.get(), false);
    }
    busy = 0;
    loadControls();
    if (preview && preview->handle())
        InvalidateRect(preview->handle(), nullptr, TRUE);
}

int IslandLeadDialog::onChanged(WindowMessage&)
{
    update();
    return 1;
}

int IslandLeadDialog::onLeadSet(WindowMessage&)
{
    if (busy)
        return 1;
    const LeadTable& table = LeadsOf(GetDatabase());
    const int pick = int(SendMessageA(GetDlgItem(handle(), ItemLeadSet), CB_GETCURSEL, 0, 0));
    if (pick < 0 || pick >= table.count()) {
        SendMessageA(GetDlgItem(handle(), ItemLeadSet), CB_SETCURSEL, WPARAM(chosenSet), 0);
        return 1;
    }
    chosenSet = pick;
    table.leadSlot(pick).leadForIsland(copy->kind, *edited);
    inKinds->bind(edited.get(), true);
    outKinds->bind(edited.get(), false);
    loadControls();
    update();
    return 1;
}

bool EditIslandLead(Window* parent, Island& island)
{
    IslandLeadDialog dialog(parent, &island);
    dialog.run(1);
    if (!dialog.accepted)
        return false;
    Lead accepted(dialog.lead());
    island.applyLeads(accepted);
    return true;
}
