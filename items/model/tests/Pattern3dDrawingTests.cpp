// How a model draws into a 3D view: the background of an empty model, colour bands by depth, the fit of a
// duct item by its diagonal and of a flat item by its extents with a margin, the plan-only view, and a
// showcase of box, ring, flat and bend models in every view and drawing mode: painted twice into bitmaps for
// the redraw comparison that ImageMagick makes, and shown in a window when a photograph is asked for.

#include "items/model/tests/ModelTestKit.h"

#include "controls/tests/ControlHost.h"
#include "foundation/Point3.h"
#include "framework/Bitmap.h"
#include "framework/tests/DrawingTestKit.h"
#include "framework/tests/ModalScript.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/PointRing.h"
#include "items/model/View3DSettings.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace itemtest;

namespace {

const Colour White(255, 255, 255);
const Colour Black(0, 0, 0);

// A white surface and a view drawing into it: lines off, faces on and solid, no annotations.
struct ModelCanvas {
    Surface surface;
    View3DSettings view{ViewFront};

    explicit ModelCanvas(int w = 200, int h = 200) : surface(w, h)
    {
        view.drawTarget = &surface.dc();
        view.backColour = White;
        view.lineColour = Black;
        view.faceColour = Colour(0, 160, 0);
        view.drawLines = 0;
        view.drawFaces = 1;
        view.solidFaces = 1;
        view.annotate = 0;
    }
    int count(Colour c)
    {
        int n = 0;
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                n += surface.is(x, y, c);
        return n;
    }
    // The columns holding colour c: [first, last], or (-1, -1).
    std::pair<int, int> columns(Colour c)
    {
        int first = -1, last = -1;
        for (int x = 0; x < surface.width; ++x)
            for (int y = 0; y < surface.height; ++y)
                if (surface.is(x, y, c)) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

class ModelDrawing : public ItemTest {
protected:
    std::unique_ptr<ModelItem> item = std::make_unique<ModelItem>(210);

    void square(Pattern3d& m, double x, double y, double size, double z)
    {
        m.addQuadFace(Point3D(x, y, z), Point3D(x + size, y, z), Point3D(x + size, y + size, z), Point3D(x, y + size, z),
                      15, -1, 0, 0);
    }
};

TEST_F(ModelDrawing, AnEmptyModelDrawsOnlyTheBackground)
{
    const Colour back(10, 20, 30);
    // Extents inside out (an empty build), and extents without size (a model never measured).
    Pattern3d built(item.get());
    built.computeExtents();
    Pattern3d unmeasured;
    unmeasured.owner = item.get();
    for (Pattern3d* m : {&built, &unmeasured}) {
        ModelCanvas canvas;
        canvas.view.backColour = back;
        m->draw(canvas.view);
        EXPECT_EQ(canvas.count(back), 200 * 200);
    }
}

TEST_F(ModelDrawing, ShadedFacesTakeOneColourBandPerDepth)
{
    const Colour red(255, 0, 0), pale(191, 64, 64);
    struct Case {
        const char* name;
        double zLeft, zRight;
        int paleColumns;   // 1: the left square is pale, 0: neither
    } cases[] = {
        {"two depths", 0, 10, 1},
        {"one depth", 5, 5, 0},
        {"within the threshold", 5, 5.15, 0},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        square(m, 0, 0, 40, c.zLeft);
        square(m, 60, 0, 40, c.zRight);
        m.computeExtents();
        ModelCanvas canvas;
        canvas.view.solidFaces = 0;
        canvas.view.faceColour = red;
        m.draw(canvas.view);
        const auto redColumns = canvas.columns(red);
        const auto paleColumns = canvas.columns(pale);
        EXPECT_GT(canvas.count(red), 0) << c.name << ": the nearest band is fully saturated";
        if (c.paleColumns) {
            EXPECT_GT(canvas.count(pale), 0) << c.name;
            EXPECT_LT(paleColumns.second, redColumns.first) << c.name << ": the farther (left) square is pale";
        } else {
            EXPECT_EQ(canvas.count(pale), 0) << c.name;
        }
    }
}

// The item's modelHintA is the flat-model flag the drawing reads; its slot 60 (modelDrawFlag) asks for the
// diagonal fit all the same.
TEST_F(ModelDrawing, AFlatItemFitsItsExtentsWithAMarginAndADuctItemItsDiagonal)
{
    const Colour green(0, 160, 0);
    struct Case {
        const char* name;
        int flat, fitsByDiagonal;
        int first, last;   // the face's columns on a 200 pixel surface
    } cases[] = {
        // 100 model units in 110: 9.1 pixels each side.
        {"flat", 1, 0, 9, 190},
        // 100 units across a diagonal of 141.4: 29.3 pixels each side.
        {"duct", 0, 0, 29, 170},
        {"flat, fitted by the diagonal by its class", 1, 1, 29, 170},
    };
    for (const Case& c : cases) {
        item->modelHintA = c.flat;
        item->fitsByDiagonal = c.fitsByDiagonal;
        Pattern3d m(item.get());
        square(m, 0, 0, 100, 0);
        m.computeExtents();
        ModelCanvas canvas;
        m.draw(canvas.view);
        const auto cols = canvas.columns(green);
        EXPECT_NEAR(cols.first, c.first, 1) << c.name;
        EXPECT_NEAR(cols.second, c.last, 1) << c.name;
        EXPECT_NEAR(canvas.view.scale, c.first == 9 ? 10000 / 110.0 : 10000 / std::sqrt(20000.0), 1e-9) << c.name;
    }
}

// The item's modelHintB is the plan-only flag (the model rotation lock). The view's itemDrawFlag (duct
// ends), crossMarkEnd and arrowMarkEnd come from the item's slots 26 and 31 and effectiveDrawFlag.
TEST_F(ModelDrawing, APlanOnlyItemIsDrawnAsViewOneWithLinesAndTheSettingsComeBack)
{
    item->categoryAnswer = CategorySheetMetal;   // no duct ends: its lines are its shape
    for (int planOnly : {0, 1}) {
        item->modelHintB = planOnly;
        Pattern3d m(item.get());
        m.addLine(Point3D(0, 0, 0), Point3D(100, 50, 0), ViewFront, StyleModelLine);
        m.computeExtents();
        ModelCanvas canvas;
        canvas.view.viewCode = ViewFree;
        canvas.view.drawLines = 0;
        canvas.view.drawFaces = 0;
        m.draw(canvas.view);
        EXPECT_EQ(canvas.count(Black) > 0, planOnly == 1) << planOnly;
        EXPECT_EQ(canvas.view.viewCode, ViewFree);
        EXPECT_EQ(canvas.view.drawLines, 0);
        // What the drawing took from the item.
        EXPECT_EQ(canvas.view.itemDrawFlag, 0);
        EXPECT_EQ(canvas.view.crossMarkEnd, 0);
        EXPECT_EQ(canvas.view.arrowMarkEnd, 1);
    }
}

TEST_F(ModelDrawing, SortingWithoutAConditionSaysSoAndKeepsTheOrder)
{
    Pattern3d m(item.get());
    square(m, 0, 0, 10, 5);
    square(m, 0, 0, 10, 1);
    Def3DFace* first = m.faces.at(0);
    m.sortFaces();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, "Sort has no Condition defined");
    EXPECT_EQ(messages[0].caption, "DynPtrArray Error");
    EXPECT_EQ(m.faces.at(0), first);
    // Drawing sets the condition: the farther face first.
    ModelCanvas canvas;
    m.computeExtents();
    m.draw(canvas.view);
    EXPECT_NEAR(m.faces.at(0)->centre.z, 1, 1e-12);
    EXPECT_EQ(messages.count(), 1u);
}

// ------------------------------------------------------------------------------------------------
// The showcase window

// The model builds of the showcase: a box duct, a round duct of point rings with a seam band, a flat plate.
void BuildBox(Pattern3d& m)
{
    Point3D corners[8];
    BoxCorners(Point3D(0, 0, 0), 400, 250, 300, corners);
    m.addBox(corners, 63, 63);
    m.annotateDimension(0, Point3D(200, -20, 300), 63, 0, 0);
    m.annotateConnector(Point3D(0, 125, 150), 63, -1, 0, AlignEndsAtAnchor);
    m.annotateConnector(Point3D(400, 125, 150), 63, 1, 0, AlignStartsAtAnchor);
}

void BuildRing(Pattern3d& m)
{
    DynPtrArray<Point3D> frontRing, backRing;
    ArcPointRing(150, 150, 0, Point3D(0, 0, 0), 24, &frontRing, 0, 360, 1, 0, 0);
    ArcPointRing(150, 150, 0, Point3D(0, 400, 0), 24, &backRing, 0, 360, 1, 0, 0);
    JoinRingsWithSeamEdges(&frontRing, &backRing, &m, -1, 15, -1, 4, 0);
    frontRing.deleteAllObjects();
    backRing.deleteAllObjects();
}

void BuildPlate(Pattern3d& m)
{
    const Point3 t[4] = {Point3(0, 0), Point3(500, 0), Point3(420, 260), Point3(60, 260)};
    m.addPrism(t[0], t[1], t[2], t[3], 3, 63, 63);
    for (int i = 0; i < 4; ++i)
        m.addLine(Point3D::fromPoint3(t[i]), Point3D::fromPoint3(t[(i + 1) % 4]), 63, StyleModelLine);
    m.addCircle(40, Point3D(250, 130, 0), 63, 24);
}

// A rectangular bend with its straight extensions, as the item classes of bends build it.
void BuildBend(Pattern3d& m)
{
    m.addRectangularBend(Point3D(0, 0, 0), 300, 200, 100, 150, 90, 0, -1, 0, 0);
}

enum Mode { Shaded, Solid, Outlines };

struct Pane {
    const char* label;
    ModelItem* item;
    int viewCode;
    Mode mode;
};

// The panes of the showcase: each a copy of an item's model, turned by the view's rotations as the 3D view
// turns it, and drawn into its own rectangle.
class ModelShowcase {
public:
    static constexpr int Columns = 4, PaneWidth = 220, PaneHeight = 180;
    static constexpr int Width = Columns * PaneWidth, Height = 4 * PaneHeight;

    explicit ModelShowcase(std::vector<Pane> panes) : panes(std::move(panes)) {}

    void paint(DrawContext& dc, const IntRect& client) const
    {
        Brush grey(Colour(190, 190, 190));
        dc.fillRect(client, &grey);
        for (size_t i = 0; i < panes.size(); ++i) {
            const Pane& p = panes[i];
            const int left = int(i % Columns) * PaneWidth, top = int(i / Columns) * PaneHeight;
            const IntRect area(left + 4, top + 18, left + PaneWidth - 4, top + PaneHeight - 4);
            View3DSettings view(p.viewCode);
            view.drawTarget = &dc;
            view.backColour = White;
            view.faceColour = Colour(0, 128, 255);
            view.lineColour = Black;
            view.textColour = Colour(160, 0, 0);
            view.dimLineColour = Colour(200, 0, 0);
            view.drawLines = 1;
            view.drawFaces = p.mode != Outlines;
            view.solidFaces = p.mode == Solid;
            view.annotate = 1;
            view.font.fromText("Arial, 0, 80, ANSI, VARIABLE, NORMAL, NORMAL");
            std::unique_ptr<Pattern3d> copy(p.item->model->clone());
            copy->rotateAll(view.xRotation, view.yRotation, view.zRotation);
            copy->draw(view, &area);
            dc.setTextColor(Black);
            dc.setBkMode(TRANSPARENT);
            dc.textOut(IntPoint(left + 4, top + 2), p.label);
        }
    }

private:
    std::vector<Pane> panes;
};

// The showcase in a window of its own, painted through a real paint cycle.
class ModelShowcaseWindow : public Window {
public:
    ModelShowcaseWindow(const IntRect& r, const ModelShowcase& showcase)
        : Window(nullptr, LayoutRule::constructWithRect(r), 0), showcase(showcase)
    {
        ControlHostApp();
        registerClass("BrxModelShowcase", 0, nullptr, nullptr, nullptr);
        setDrawContext(new DrawContext(this));
        createHandle("BrxModelShowcase", "3D models", WS_POPUP | WS_VISIBLE, 0, &r, nullptr, 0);
    }
    int paint(WindowMessage&) override
    {
        IntRect client;
        clientRect(client);
        showcase.paint(*drawContext(), client);
        return 1;
    }
    int onEraseBackground(WindowMessage&) override { return 1; }

private:
    const ModelShowcase& showcase;
};

// The showcase's window for the photograph takes the display: an on-screen test, by itself.
class ModelDrawingOnScreen : public ModelDrawing {};

TEST_F(ModelDrawingOnScreen, BoxRingPlateAndBendInEveryViewAndModeRedrawIdentically)
{
    ModelItem box(210), ring(210), plate(210), plan(210), bend(210);
    box.build = BuildBox;
    bend.build = BuildBend;
    ring.build = BuildRing;
    ring.roundOrOval = 1;
    ring.categoryAnswer = CategoryRound;
    plate.build = BuildPlate;
    plan.build = BuildPlate;
    plate.categoryAnswer = plan.categoryAnswer = CategorySheetMetal;
    plate.modelHintA = plan.modelHintA = 1;
    plan.modelHintB = 1;
    for (ModelItem* i : {&box, &ring, &plate, &plan, &bend})
        ASSERT_EQ(i->buildModel(0, 0), 1);
    EXPECT_GT(ring.model->faces.count(), 24) << "the ring's faces are refined for sorting";

    const ModelShowcase showcase({
        {"box free shaded", &box, ViewFree, Shaded},     {"box free solid", &box, ViewFree, Solid},
        {"box free outlines", &box, ViewFree, Outlines}, {"box view 1 shaded", &box, ViewFront, Shaded},
        {"box view 1 solid", &box, ViewFront, Solid},    {"box view 1 outlines", &box, ViewFront, Outlines},
        {"ring free shaded", &ring, ViewFree, Shaded},   {"ring free solid", &ring, ViewFree, Solid},
        {"ring free outlines", &ring, ViewFree, Outlines}, {"ring view 1 shaded", &ring, ViewFront, Shaded},
        {"ring view 1 solid", &ring, ViewFront, Solid},  {"ring view 1 outlines", &ring, ViewFront, Outlines},
        {"flat plate view 1", &plate, ViewFront, Solid}, {"plan only, free asked", &plan, ViewFree, Outlines},
        {"bend free shaded", &bend, ViewFree, Shaded},   {"bend free outlines", &bend, ViewFree, Outlines},
    });
    // Painted twice from fresh copies into bitmaps of their own, which ImageMagick compares: no other
    // window on the display reaches these pixels.
    const std::string folder = BINARY_DIR "/items/model/";
    for (const char* name : {"model_views_first.bmp", "model_views_redraw.bmp"}) {
        Surface surface(ModelShowcase::Width, ModelShowcase::Height);
        showcase.paint(surface.dc(), IntRect(0, 0, ModelShowcase::Width, ModelShowcase::Height));
        EXPECT_TRUE(surface.is(110, 270, Colour(0, 128, 255))) << "the middle of the box's front view";
        GdiFlush();
        EXPECT_EQ(surface.display->bitmap()->saveAs((folder + name).c_str(), 24), 1) << name;
    }

    // On the display only when a photograph is asked for.
    if (std::getenv("SCREENSHOT_REQUESTS")) {
        ModelShowcaseWindow window(IntRect(10, 10, 10 + ModelShowcase::Width, 10 + ModelShowcase::Height), showcase);
        ASSERT_NE(window.handle(), nullptr);
        window.update();
        SaveScreenshot("model-views");
    }
}

} // namespace
