// The text style page's choices without its window: the factor table, the faces merged from the fonts a
// device reports, and the sizes and control groups of a device face.

#include "database/TextStyle.h"
#include "reports/pages/TextStyleChoice.h"

#include <gtest/gtest.h>

TEST(TextStyleChoice, FactorsFindTheNearestEntryAndShowAsMultipleOrFraction)
{
    const struct {
        double factor;
        int index;
        const char* text;
    } cases[] = {{0.6, 2, "/2"}, {0.625, 2, "/2"}, {0.7, 3, "/1.33"}, {1.0, 4, "x1"}, {1.2, 4, "x1"},
                 {0.05, 0, "/10"}, {3.0, 6, "x2"}, {100, 8, "x10"}, {1.5, 5, "x1.5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextScaleIndex(c.factor), c.index) << c.factor;
        EXPECT_STREQ(TextScaleText(TextScaleFactor(c.index)).c_str(), c.text) << c.factor;
    }
    EXPECT_EQ(TextScaleFactor(-1), 1.0);
    EXPECT_EQ(TextScaleFactor(9), 1.0);
}

TEST(TextStyleChoice, FontsOfOneNameMergeAndDeviceFacesKeepTheirSizes)
{
    const std::vector<FaceOffer> offers = {
        {"Printer Elite", FaceDeviceFont, {6, 12}}, {"arial", FaceTrueType, {0, 0}},
        {"Printer Elite", FaceDeviceFont, {5, 10}}, {"Printer Elite", FaceDeviceFont, {6, 12}},
        {"Arial", FaceTrueType, {0, 0}},           {"Courier", 0, {8, 13}},
        {"Courier", 0, {9, 16}},                    {"Printer Elite", FaceDeviceFont, {7, 12}}};
    const std::vector<FaceEntry> faces = MergeFaces(offers);
    ASSERT_EQ(faces.size(), 4u);
    // "Arial" and "arial" sort together but differ by case: two entries.
    EXPECT_STREQ(faces[0].name.c_str(), "arial");
    EXPECT_STREQ(faces[1].name.c_str(), "Arial");
    EXPECT_STREQ(faces[2].name.c_str(), "Courier");
    EXPECT_TRUE(faces[2].sizes.empty());
    EXPECT_EQ(faces[2].icon(), -1);
    EXPECT_EQ(faces[0].icon(), 0);
    EXPECT_EQ(faces[3].icon(), 1);
    ASSERT_EQ(faces[3].sizes.size(), 3u);
    EXPECT_EQ(faces[3].sizes[0].height, 10);
    EXPECT_EQ(faces[3].sizes[2].width, 7);
}

TEST(TextStyleChoice, DeviceFaceSizesAndControlGroups)
{
    std::vector<FaceEntry> faces(3);
    faces[0].name = "Arial";
    faces[0].type = FaceTrueType;
    faces[1].name = "Line Printer";
    faces[1].type = FaceDeviceFont;
    faces[1].sizes = {{6, 12}, {8, 12}};
    faces[2].name = "Elite";
    faces[2].type = FaceDeviceFont;
    faces[2].sizes = {{5, 10}, {6, 12}, {7, 14}};

    // A fixed style of the single-height face: the height group off, the width group on.
    TextStyle fixed;
    fixed.face = "Line Printer";
    fixed.fixed = 1;
    fixed.size = Point3{8, 12, 0};
    TextStyleChoice choice(fixed);
    choice.setFaces(faces);
    EXPECT_EQ(choice.face, 1);
    EXPECT_FALSE(choice.heightGroupEnabled);
    EXPECT_TRUE(choice.widthGroupEnabled);
    EXPECT_STREQ(choice.widthText().c_str(), "8");
    EXPECT_STREQ(choice.heightText().c_str(), "12");

    // A TrueType face for the fixed style starts both at 1.
    choice.chooseFace(0);
    EXPECT_STREQ(choice.widthText().c_str(), "x1");
    EXPECT_STREQ(choice.heightText().c_str(), "x1");
    EXPECT_TRUE(choice.heightGroupEnabled && choice.widthGroupEnabled);
    choice.chooseWidth(2);
    TextStyle written;
    choice.writeBack(written);
    EXPECT_STREQ(written.face.c_str(), "Arial");
    EXPECT_EQ(written.fixed, 0);
    EXPECT_DOUBLE_EQ(written.size.x, 0.5);
    EXPECT_DOUBLE_EQ(written.size.y, 1.0);

    // A scaled style on a device face takes the height nearest 12 and then the width nearest 6; one width
    // at that height leaves the width group off.
    TextStyle scaled;
    scaled.face = "Elite";
    scaled.size = Point3{0.6, 1.0, 0};
    TextStyleChoice second(scaled);
    second.setFaces(faces);
    EXPECT_EQ(second.widthIndex, 0);
    EXPECT_STREQ(second.heightText().c_str(), "12");
    EXPECT_STREQ(second.widthText().c_str(), "6");
    EXPECT_TRUE(second.heightGroupEnabled);
    EXPECT_FALSE(second.widthGroupEnabled);
    second.chooseHeight(2);
    second.writeBack(written);
    EXPECT_EQ(written.fixed, 1);
    EXPECT_DOUBLE_EQ(written.size.x, 7);
    EXPECT_DOUBLE_EQ(written.size.y, 14);

    // A face the device does not offer: the factors of the style, "/2" for 0.6.
    TextStyle missing;
    missing.face = "Nowhere";
    missing.size = Point3{0.6, 1.0, 0};
    TextStyleChoice third(missing);
    third.setFaces(faces);
    EXPECT_EQ(third.face, -1);
    EXPECT_EQ(third.widthIndex, 2);
    EXPECT_STREQ(third.widthText().c_str(), "/2");
}
