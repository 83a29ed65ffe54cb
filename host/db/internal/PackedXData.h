#pragma once
// One application's extended data as an object keeps it: the chain's items packed into a single block (type,
// then the value by its kind), so that a drawing of many entities, each with a few items, holds one small
// block per application instead of a result buffer and a string per item. Chains go in and come out whole.
#include "db/AdsCodes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace hostdb {

class PackedXData {
public:
    // Packs the items [first, end) of a chain (the first is 1001 <application>).
    explicit PackedXData(const resbuf* first, const resbuf* end = nullptr);
    PackedXData(const PackedXData& other);
    PackedXData& operator=(const PackedXData& other);
    PackedXData(PackedXData&& other) noexcept { swap(other); }
    PackedXData& operator=(PackedXData&& other) noexcept
    {
        PackedXData(std::move(other)).swap(*this);
        return *this;
    }
    void swap(PackedXData& other) noexcept
    {
        m_bytes.swap(other.m_bytes);
        std::swap(m_size, other.m_size);
    }
    // A fresh chain the caller releases with acutRelRb.
    resbuf* unpack() const;
    // Whether an item of this type is among the data.
    bool has(int type) const;
    // The application's name (the first item's text).
    std::wstring app() const;

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    size_t m_size = 0;
};

}  // namespace hostdb
