#pragma once

/// Pagination: from the current page, the record count, the records per page and the width of
/// the page-number window, derives page count, offsets, neighbours and the window.
/// Setters only store; call calcuate() afterwards.
class Page {
public:
    Page(int currentPage, int recordCount, int pageRecordCount, int scopeSize);
    /// 4 records per page, scope 10.
    Page(int currentPage, int recordCount);

    void calcuate();

    int getCurentPageNo() const { return curentPageNo_; }
    int getPageRecordCount() const { return pageRecordCount_; }
    int getRecordCount() const { return recordCount_; }
    int getScopeSize() const { return scopeSize_; }
    int getPageCount() const { return pageCount_; }
    int getPageRecordNo() const { return pageRecordNo_; }
    int getFirst() const { return first_; }
    int getLast() const { return last_; }
    int getNext() const { return next_; }
    int getPrev() const { return prev_; }
    int getScopeStart() const { return scopeStart_; }
    int getScopeLast() const { return scopeLast_; }
    void setCurentPageNo(int v) { curentPageNo_ = v; }
    void setPageRecordCount(int v) { pageRecordCount_ = v; }
    void setRecordCount(int v) { recordCount_ = v; }
    void setScopeSize(int v) { scopeSize_ = v; }
    void setPageCount(int v) { pageCount_ = v; }
    void setPageRecordNo(int v) { pageRecordNo_ = v; }
    void setFirst(int v) { first_ = v; }
    void setLast(int v) { last_ = v; }
    void setNext(int v) { next_ = v; }
    void setPrev(int v) { prev_ = v; }
    void setScopeStart(int v) { scopeStart_ = v; }
    void setScopeLast(int v) { scopeLast_ = v; }

private:
    void derive(int pageCount);

    int curentPageNo_, pageRecordCount_, recordCount_, scopeSize_;
    int pageCount_ = 0, pageRecordNo_ = 0, first_ = 1, last_ = 0, next_ = 0, prev_ = 1;
    int scopeStart_ = 1, scopeLast_ = 0;
};
