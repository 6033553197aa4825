/*
 * Derives all pagination values from four inputs; both constructors end in derive and differ in
 * how they find the page count.
 */
#include "select/Page.h"

#include <cmath>

Page::Page(int currentPage, int recordCount, int pageRecordCount, int scopeSize)
    : curentPageNo_(currentPage), pageRecordCount_(pageRecordCount), recordCount_(recordCount),
      scopeSize_(scopeSize) {
    calcuate();
}

Page::Page(int currentPage, int recordCount)
    : curentPageNo_(currentPage), pageRecordCount_(4), recordCount_(recordCount), scopeSize_(10) {
    // Multiplying by 0.25 divides by the fixed 4 records per page: 9 records give 2.25, rounded up
    // to 3 pages.
    derive(int(std::ceil(recordCount_ * 0.25)));
}

void Page::calcuate() {
    derive(int(std::ceil(double(recordCount_) / double(pageRecordCount_))));
}

void Page::derive(int pageCount) {
    const int c = curentPageNo_, s = pageRecordCount_, z = scopeSize_;
    pageCount_ = pageCount;
    pageRecordNo_ = s * (c - 1);
    first_ = 1;
    last_ = pageCount_;
    next_ = c + 1 < pageCount_ ? c + 1 : pageCount_;
    prev_ = c - 1 > 1 ? c - 1 : 1;
    const int half = z / 2;
    scopeStart_ = c - half > 1 ? c - half : 1;
    scopeLast_ = scopeStart_ + z < pageCount_ ? scopeStart_ + z : pageCount_;
    // Near the end the window is moved left to keep its width: page 19 of 20 with scope 10 first
    // gives 14..20, then 10..20.
    if (scopeLast_ - scopeStart_ < z) scopeStart_ = scopeLast_ - z > 1 ? scopeLast_ - z : 1;
}
