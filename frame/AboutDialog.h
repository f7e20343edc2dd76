#pragma once
// The about box: the shop's logo above the text the frame composes (version, build, and the sheets
// window's own line while that window is active). An installation shows its own logo by putting a
// "logo.bmp" into the program folder; without one that loads, the built-in bitmap is shown.

#include "controls/FormDialog.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

class Bitmap;
class CallbackPanel;
class DrawContext;

// Where the logo is drawn in a panel's client rectangle, the text being four lines of textHeight at the
// bottom: a logo larger than its area shrinks keeping its proportions, a smaller one keeps its size; both
// are centred. Empty when the panel leaves no logo area or there is no logo.
IntRect AboutLogoRect(const IntPoint& logoSize, const IntRect& panel, int textHeight);
// The text area: the bottom four lines of the panel and a margin.
IntRect AboutTextRect(const IntRect& panel, int textHeight);

class AboutDialog : public FormDialog {
public:
    // The template is linked with the frame (frame/resources/frame.rc), the built-in logo with it.
    static constexpr int TemplateId = 204;
    static constexpr int BuiltInLogoId = 102;
    enum : int { ItemPicture = 206 };

    // Loads the logo from the folder's "logo.bmp", else the built-in one.
    AboutDialog(Window* owner, const char* text, const char* programFolder);
    ~AboutDialog() override;

    int onInit(WindowMessage& m) override;
    // OK gives the focus back to the owner and closes.
    int validate() override;

    int paint(WindowMessage& m, DrawContext* dc);
    int erase(WindowMessage& m, DrawContext* dc);

    // The logo shown; its size is 0 x 0 when even the built-in one is missing.
    const Bitmap* shownLogo() const { return logo; }
    bool logoFromFile() const { return fromFile; }

private:
    Bitmap* logo = nullptr;         // owned
    CallbackPanel* panel = nullptr; // owned
    String text;
    bool fromFile = false;
};
