// The shared conventions of every scene: pagination, random draws, the design-space point.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GYPoint.h"
#include "app/GameUtil.h"
#include "app/SceneHelpers.h"
#include "select/Page.h"

TEST(Page, DerivedFields) {
    struct Case {
        // The constructor arguments in order: current page, number of records, records per page,
        // and the size of the window of page numbers.
        int c, n, s, z;
        // pageCount is n / s rounded up, and pageRecordNo is (c - 1) * s, the records before the
        // page: page 12 at 10 a page gives 110. The window reaches z / 2 to either side, so page
        // 12 with z = 10 spans 7 to 17, and it is cut or shifted to stay within the existing
        // pages.
        int pageCount, pageRecordNo, next, prev, scopeStart, scopeLast;
    };
    const Case cases[] = {
        {1, 16, 8, 10, 2, 0, 2, 1, 1, 2},
        {2, 16, 8, 10, 2, 8, 2, 1, 1, 2},     // next never passes the last page
        {1, 9, 9, 10, 1, 0, 1, 1, 1, 1},      // a single page
        {1, 10, 4, 10, 3, 0, 2, 1, 1, 3},     // a partial last page counts
        {12, 400, 10, 10, 40, 110, 13, 11, 7, 17},
        {39, 400, 10, 10, 40, 380, 40, 38, 30, 40},  // the window keeps its width at the end
        {1, 0, 4, 10, 0, 0, 0, 1, 1, 0},
        {3, 5, 2, 3, 3, 4, 3, 2, 1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.c << "," << k.n << "," << k.s << "," << k.z);
        Page p(k.c, k.n, k.s, k.z);
        EXPECT_EQ(p.getPageCount(), k.pageCount);
        EXPECT_EQ(p.getPageRecordNo(), k.pageRecordNo);
        // The first page is 1 even when there are no records, while the last page and the next
        // page are then 0.
        EXPECT_EQ(p.getFirst(), 1);
        EXPECT_EQ(p.getLast(), k.pageCount);
        EXPECT_EQ(p.getNext(), k.next);
        EXPECT_EQ(p.getPrev(), k.prev);
        EXPECT_EQ(p.getScopeStart(), k.scopeStart);
        EXPECT_EQ(p.getScopeLast(), k.scopeLast);
    }
}

TEST(Page, TwoArgumentFormUsesFourPerPageAndSettersWaitForCalcuate) {
    Page p(2, 10);
    EXPECT_EQ(p.getPageRecordCount(), 4);
    EXPECT_EQ(p.getScopeSize(), 10);
    EXPECT_EQ(p.getPageCount(), 3);
    EXPECT_EQ(p.getPageRecordNo(), 4);
    p.setRecordCount(40);
    p.setCurentPageNo(5);
    EXPECT_EQ(p.getPageCount(), 3);  // only stored
    // Everything derived is worked out again from the stored values: 40 records at 4 a page make
    // 10 pages, and page 5 starts after (5 - 1) * 4 = 16 records.
    p.calcuate();
    EXPECT_EQ(p.getPageCount(), 10);
    EXPECT_EQ(p.getPageRecordNo(), 16);
    EXPECT_EQ(p.getNext(), 6);
}

TEST(Helpers, RandomDrawsStayInRange) {
    std::srand(7);
    for (int i = 0; i < 1000; ++i) {
        // Both ends belong to the range, so a range of one value has exactly one answer.
        EXPECT_EQ(scene::range_random(3, 3), 3);
        const int v = scene::range_random(-2, 4);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 4);
        // The first argument is the value to avoid, and the other two are the range. Avoiding 1 in
        // the range 1 to 2, as below, leaves only 2.
        EXPECT_NE(scene::getNoRepeatRandonNum(2, 1, 3), 2);
        const int w = scene::getNoRepeatRandonNum(1, 1, 2);
        EXPECT_EQ(w, 2);
    }
}

TEST(Helpers, DesignPointsAndNames) {
    // Design points measure y from the top and the engine from the bottom of a 480-high space, so
    // 80 becomes 480 - 80 = 400. The x value stays as it is.
    EXPECT_EQ(GYPoint(100, 80).getGl_Y(), 400);
    EXPECT_EQ(GYPoint(100, 80).getGl_X(), 100);
    EXPECT_EQ(scene::numbered("gate", 3, ".png"), "gate3.png");
    EXPECT_EQ(changeIntToString(-45), "-45");
    EXPECT_EQ(changeIntToString(0), "0");
    EXPECT_TRUE(GameUtil::isSoundOpen);
    EXPECT_TRUE(GameUtil::isEffectOpen);
}
