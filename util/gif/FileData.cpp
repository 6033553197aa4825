/*
 * Serves reads from an owned byte vector, keeping the position at or below the size so the
 * remaining count in ReadData cannot wrap.
 */
#include "util/gif/FileData.h"

#include <algorithm>
#include <cstring>

void FileData::SetData(const unsigned char* bytes, size_t size) {
    bytes_.assign(bytes, bytes + size);
    pos_ = 0;
}

size_t FileData::ReadData(unsigned char* dst, size_t n) {
    size_t count = std::min(n, bytes_.size() - pos_);
    if (count) std::memcpy(dst, bytes_.data() + pos_, count);
    pos_ += count;
    return count;
}

void FileData::ReleaseData() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    pos_ = 0;
}
