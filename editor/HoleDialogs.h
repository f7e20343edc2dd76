#pragma once
// The sizes of a hole of set shape before it is placed: a circle's radius, or a rectangle's width,
// height, corner radius and angle. OK checks every field; the caller builds and places the hole.

#include "controls/FormDialog.h"

class CircleElement;

class CircleDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9009;
    enum : int { ItemRadius = 9296 };

    // circle: the caller's, edited in place on OK.
    CircleDialog(Window* parent, CircleElement& circle);

    int onInit(WindowMessage& m) override;

private:
    CircleElement& circle;
};

struct RectangleHole {
    double width = 10;
    double height = 5;
    double x = 0;
    double y = 0;
    double cornerRadius = 0;
    double angle = 0;   // degrees
};

class RectangleDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9010;
    enum : int { ItemWidth = 9306, ItemHeight = 9307, ItemAngle = 9308, ItemCornerRadius = 9309 };

    RectangleDialog(Window* parent, RectangleHole& rectangle);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    RectangleHole& rectangle;
};
