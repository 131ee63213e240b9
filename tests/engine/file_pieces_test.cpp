/*
 * Checks how FilePieces maps an item's held pieces onto one file's byte range. Each case in the
 * table builds a fresh FilePieces from the item size, piece length and the file's offset and size,
 * then marks pieces. It then checks three things: the file bytes covered by held pieces, whether
 * the whole file is covered, and how many contiguous bytes a read can take from a given offset
 * before the first missing piece.
 */
#include "core/engine/file_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tevano::FilePieces;

// One Available query, offset and length within the file, and the count it must return.
struct Read {
    uint64_t offset, length, available;
};

struct Case {
    std::string name;
    int64_t total;
    int pieceLength;
    int64_t fileOffset, fileSize;
    std::vector<int> pieces;  // set in this order, repeats and strays included
    // File bytes covered by held pieces, counted once per piece however often it was set.
    int64_t held;
    bool complete;
    std::vector<Read> reads;
};

TEST(FilePieces, CountsHeldBytesAndAnswersReadsUpToTheFirstGap) {
    // Piece 2 of a 40-byte item with 16-byte pieces holds only bytes 32..39. Holding pieces 0 and
    // 2 therefore gives 16 + 8 = 24 bytes. A read at 5 stops at the gap at 16 (11 bytes), and a
    // read at 32 gets the 8 to the end.
    const Case cases[] = {
        {"nothing yet", 40, 16, 0, 40, {}, 0, false, {{0, 40, 0}, {39, 1, 0}}},
        {"a gap after the first piece; the short last piece", 40, 16, 0, 40, {0, 2}, 24, false,
         {{0, 40, 16}, {5, 100, 11}, {16, 10, 0}, {32, 100, 8}, {40, 5, 0}}},
        {"all, each piece counted once", 40, 16, 0, 40, {2, 0, 1, 1, 0}, 40, true,
         {{0, 40, 40}, {10, 3, 3}}},
        {"pieces outside the item are ignored", 40, 16, 0, 40, {-1, 3, 99}, 0, false,
         {{0, 40, 0}}},
        // The file is bytes 10..29 of the item: piece 0 holds 6 of them, piece 1 the other 14,
        // piece 2 none.
        {"a file inside a larger item", 48, 16, 10, 20, {1, 2}, 14, false,
         {{0, 20, 0}, {6, 14, 14}, {6, 100, 14}}},
        {"the same file whole", 48, 16, 10, 20, {1, 0}, 20, true, {{0, 20, 20}, {19, 5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilePieces pieces(c.total, c.pieceLength, c.fileOffset, c.fileSize);
        // Pieces are set in the case's order, so the repeats and out-of-range numbers reach Set as
        // written.
        for (int p : c.pieces) pieces.Set(p);
        EXPECT_EQ(pieces.HeldBytes(), c.held);
        EXPECT_EQ(pieces.Complete(), c.complete);
        for (const Read& r : c.reads) {
            // A length past the end of the file is capped: at offset 6 in the 20-byte file, 100
            // asked gives 14.
            EXPECT_EQ(pieces.Available(r.offset, r.length), r.available)
                << "at " << r.offset << " for " << r.length;
        }
    }
}

}  // namespace
