#include "controls/MessageWindow.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/IntroWindow.h"
#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "framework/Timer.h"

#include <windows.h>

namespace {

const char* dictionaryText(int number, const char* english)
{
    const char* text = TheDictionary().text(number);
    return text && *text ? text : english;
}

} // namespace

// ---- MessageWindow

MessageWindow::MessageWindow(Window* owner, const char* message, const char* detailText, const char* caption,
                             unsigned boxType, int startExpanded, int seconds)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), text(message), details(detailText), title(caption),
      type(boxType), expanded(startExpanded), countdown(seconds)
{
}

MessageWindow::~MessageWindow()
{
    delete countdownTimer;
    countdownTimer = nullptr;
    delete textFont;
    textFont = nullptr;
    delete icon;
    icon = nullptr;
}

int MessageWindow::onInit(WindowMessage&)
{
    HWND h = handle();
    setText(title.c_str());
    IntRect laidOut;
    windowRect(laidOut);
    collapsedWidth = laidOut.width();
    collapsedHeight = laidOut.height();

    icon = Icon::constructSystem(static_cast<int>(type & MB_ICONMASK), true);
    if (icon->hicon())
        SendDlgItemMessageA(h, ItemIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon->hicon()), 0);
    LogFont messageFont;
    SystemLogFont(messageFont, SystemFontMessage);
    if (messageFont.lfFaceName[0]) {
        textFont = new Font(messageFont);
        SendDlgItemMessageA(h, ItemText, WM_SETFONT, reinterpret_cast<WPARAM>(textFont->hfont()), FALSE);
    }
    SetDlgItemTextA(h, ItemText, text.c_str());
    new EditBox(this, ItemDetails, &details);

    const IntRect field = DialogItemRect(h, ItemDetails);
    IntRect client;
    clientRect(client);
    detailsHeight = field.bottom + IntPair(0, 4).inPixels().y - client.bottom;

    detailsButton = new PushButton(this, ItemDetailsButton);
    onCommand(this, &MessageWindow::onDetailsButton, ItemDetailsButton);
    if (details.isEmpty())
        detailsButton->enable(false);

    if (type & 4) {
        SetDlgItemTextA(h, IDOK, dictionaryText(66, "Yes"));
        SetDlgItemTextA(h, IDCANCEL, dictionaryText(65, "No"));
    } else if (!(type & 1)) {
        // A set without Cancel: one button, in the Cancel button's place.
        const IntRect cancelPlace = DialogItemRect(h, IDCANCEL);
        if (HWND cancel = GetDlgItem(h, IDCANCEL)) {
            ShowWindow(cancel, SW_HIDE);
            EnableWindow(cancel, FALSE);
        }
        if (HWND ok = GetDlgItem(h, IDOK))
            SetWindowPos(ok, nullptr, cancelPlace.left, cancelPlace.top, cancelPlace.width(), cancelPlace.height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (expanded) {
        expanded = 0;
        toggleDetails();
    }
    if (countdown > 0)
        countdownTimer = new Timer(this, &MessageWindow::onCountdownTick, 1000, true);
    centre(false);
    return 1;
}

int MessageWindow::onDetailsButton(WindowMessage& m)
{
    if (HIWORD(m.wParam) != BN_CLICKED)
        return 0;
    toggleDetails();
    return 1;
}

void MessageWindow::toggleDetails()
{
    IntRect r;
    windowRect(r);
    String label;
    if (!expanded) {
        r.bottom = r.top + collapsedHeight + detailsHeight;
        label.format("<< %s", dictionaryText(797, "Details"));
        expanded = 1;
    } else {
        r.bottom = r.top + collapsedHeight;
        label.format("%s >>", dictionaryText(797, "Details"));
        expanded = 0;
    }
    setRect(r, true);
    if (detailsButton)
        detailsButton->setText(label);
}

int MessageWindow::onCountdownTick(void* self)
{
    auto* window = static_cast<MessageWindow*>(self);
    --window->countdown;
    String caption;
    caption.format("%s ... %i", window->title.c_str(), window->countdown);
    window->setText(caption.c_str());
    if (window->countdown <= 0) {
        window->countdownTimer->stop();
        if (window->handle())
            PostMessageA(window->handle(), WM_CLOSE, 0, 0);
    }
    return 0;
}

int MessageWindow::validate()
{
    accepted = 1;
    answer = (type & 4) ? IDYES : IDOK;
    return 0;
}

int MessageWindow::onCancel()
{
    accepted = 1;
    answer = (type & 4) ? IDNO : IDCANCEL;
    return 0;
}

// ---- MessageQuery

MessageQuery::MessageQuery(Window* owner, const char* text, const char* details, const char* title, unsigned type,
                           int expanded, int countdown)
{
    window = new MessageWindow(owner, text, details, title, type, expanded, countdown);
    if (NobodyAnswers()) {
        // Written as the words themselves, not dictionary texts; a Retry/Cancel query gives up.
        answer = AutomaticAnswer(type);
        const char* label = answer == IDYES ? "YES" : (answer == IDCANCEL ? "CANCEL" : (answer == IDABORT ? "ABORT" : "OK"));
        WriteAnsweredMessage(title ? title : "", text ? text : "", label);
        return;
    }
    window->run(1);
    answer = window->answer;
}

MessageQuery::~MessageQuery()
{
    delete window;
    window = nullptr;
}

// ---- ActivityNotice

ActivityNotice::ActivityNotice(Window* parent, const char* noticeText)
    : Dialog(parent, ResourceRef(TemplateId), 0, 0), text(noticeText)
{
    watched = this->parent();
    if (watched)
        watched->addHandler(this, &ActivityNotice::onParentSize, WM_SIZE);
}

ActivityNotice::~ActivityNotice()
{
    if (watched)
        watched->removeHandler(this, &ActivityNotice::onParentSize, WM_SIZE);
    watched = nullptr;
    delete icon;
    icon = nullptr;
}

int ActivityNotice::onInit(WindowMessage&)
{
    HWND h = handle();
    icon = new Icon(ResourceRef(IconId));
    if (icon->hicon())
        SendDlgItemMessageA(h, ItemIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon->hicon()), 0);
    textField = new EditBox(this, ItemText, &text);

    IntRect place = DialogItemRect(h, ItemStripPlace);
    if (HWND marker = GetDlgItem(h, ItemStripPlace))
        ShowWindow(marker, SW_HIDE);
    place.right = place.left + place.width() / StepSize * StepSize;
    strip = new CallbackPanel(this, LayoutRule::constructWithRect(place), WS_CHILD | WS_VISIBLE, 0);
    strip->setEraseCallback(this, &ActivityNotice::drawStrip);
    centreInParent();
    show(SW_SHOW);
    return 0;
}

void ActivityNotice::centreInParent()
{
    Window* host = parent();
    if (!host || !host->handle() || !handle())
        return;
    RECT area{};
    GetClientRect(host->handle(), &area);
    RECT own{};
    GetWindowRect(handle(), &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    SetWindowPos(handle(), nullptr, (area.right - area.left - width) / 2, (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ActivityNotice::onParentSize(WindowMessage&)
{
    centreInParent();
    return 0;
}

void ActivityNotice::step()
{
    if (!strip)
        return;
    IntRect r;
    strip->clientRect(r);
    if (direction < 0) {
        position -= StepSize;
        if (position < r.left)
            direction = 1;
    } else {
        position += StepSize;
        if (position > r.right)
            direction = -1;
    }
    strip->invalidate(nullptr, true);
    strip->update();
}

int ActivityNotice::drawStrip(WindowMessage&, DrawContext* context)
{
    if (!context || !strip)
        return 0;
    IntRect r;
    strip->clientRect(r);
    const Colour highlight = SystemColour(COLOR_HIGHLIGHT);
    const Colour face = SystemColour(COLOR_BTNFACE);
    const int at = position < r.left ? r.left : (position > r.right ? r.right : position);
    if (at > r.left)
        context->gradientRect(IntRect(r.left, r.top, at, r.bottom), face, highlight, StepSize);
    if (at < r.right)
        context->gradientRect(IntRect(at, r.top, r.right, r.bottom), highlight, face, StepSize);
    return 1;
}
