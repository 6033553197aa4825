#include "util/gif/FileData.h"

#include <algorithm>
#include <cstring>

void FileData::SetData(const unsigned char* bytes, size_t size) {
    m_bytes.assign(bytes, bytes + size);
    m_pos = 0;
}

size_t FileData::ReadData(unsigned char* dst, size_t n) {
    size_t count = std::min(n, m_bytes.size() - m_pos);
    if (count) std::memcpy(dst, m_bytes.data() + m_pos, count);
    m_pos += count;
    return count;
}

void FileData::ReleaseData() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_pos = 0;
}
