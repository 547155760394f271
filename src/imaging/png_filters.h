#pragma once

#include <cstddef>
#include <cstdint>

namespace quiltara::imaging {

// Row filtering for the PNG writer. A row of samples is preceded in memory
// by at least three zero bytes (the "left" neighbours of its first pixel),
// and so is the row above it; for the first row of a picture the row above
// is all zeros. Of the five filters (None, Sub, Up, Average, Paeth) the row
// gets the one whose output bytes, read as signed, have the smallest sum of
// absolute values, the first such in that order. out receives the filter
// type and then the filtered bytes: length + 1 bytes.
void filterPngRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::uint8_t* out);

// The same with plain loops, one byte at a time; tests hold the fast one to it.
void filterPngRowPlain(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                       std::uint8_t* out);

} // namespace quiltara::imaging
