#pragma once
// An owned copy of a file's bytes with a read position, for decoding from memory.
#include <cstddef>
#include <vector>

class FileData {
public:
    /// Copies `size` bytes and rewinds.
    void SetData(const unsigned char* bytes, size_t size);
    /// Copies up to n bytes from the read position, advances it, returns the count (0 at the end).
    size_t ReadData(unsigned char* dst, size_t n);
    void ReleaseData();

    const unsigned char* data() const { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
    size_t pos_ = 0;
};
