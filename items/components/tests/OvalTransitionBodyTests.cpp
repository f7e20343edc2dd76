// The oval body: the piece titles by where each piece starts (none for one piece), the end-2 centre of the
// centred body, and the collar records that stand in for the strips of an end without an extension.

#include "items/components/OvalTransitionBody.h"

#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"

#include <vector>

namespace itemtest {
namespace {

TEST_F(ComponentTest, OvalBodyTitlesCentreAndCollars)
{
    struct Case {
        int pieces;
        std::vector<int32_t> titles;
    };
    // Seam code 1001: the pieces start at the quadrant points 0, c/4, c/2, 3c/4; two pieces at 0 and c/2.
    const Case cases[] = {{1, {}}, {2, {1189, 1191}}, {4, {1189, 1529, 1191, 1530}}};
    for (const Case& c : cases) {
        owner.stripRecords.clear();
        OvalTransitionBody body(item.get(), 600, 300, 400, 200, 500, 0, 0, 30, 30, 0, 50, 1, 0, 0);
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        body.develop(&passer, c.pieces, 1001, nullptr);
        EXPECT_EQ(body.titles, c.titles) << c.pieces;
        EXPECT_EQ(body.u, 0);
        EXPECT_EQ(body.w, 0);
        // The body's pieces and end 2's two strip parts; end 1 has no extension: one collar record.
        EXPECT_EQ(body.parts.count(), c.pieces + 2) << c.pieces;
        ASSERT_EQ(owner.stripRecords.size(), 1u) << c.pieces;
        EXPECT_EQ(owner.stripRecords[0].referenceNumber, 1);
        EXPECT_EQ(owner.stripRecords[0].width, 30);
        EXPECT_EQ(owner.stripRecords[0].diameter, 600);
        EXPECT_EQ(owner.stripRecords[0].secondSize, 300);
        for (Part* part : body.parts)
            EXPECT_GT(part->area(), 0);
    }
}

} // namespace
} // namespace itemtest
