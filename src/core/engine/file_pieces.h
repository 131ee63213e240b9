#pragma once

#include <cstdint>
#include <vector>

namespace tevano {

// Which pieces of an item's file are here, kept by the engine as each piece passes its check,
// so that a read or a status asks nothing of the download session. The file lies at fileOffset
// in the item's data, which is cut into pieces of pieceLength bytes (the last one shorter).
class FilePieces {
public:
    FilePieces() = default;
    FilePieces(int64_t totalSize, int pieceLength, int64_t fileOffset, int64_t fileSize);

    // Marks a piece as here; pieces outside the item are ignored.
    void Set(int piece);
    bool Has(int piece) const;
    int Count() const { return static_cast<int>(m_have.size()); }
    // The piece that holds this byte of the file.
    int PieceOf(uint64_t fileByte) const;
    // The file's bytes held, counted by whole pieces (a piece shared with another file counts
    // for its part in this one).
    int64_t HeldBytes() const { return m_held; }
    bool Complete() const { return m_fileSize > 0 && m_held == m_fileSize; }
    // How many of the length bytes from offset in the file are here without a gap.
    uint64_t Available(uint64_t offset, uint64_t length) const;

private:
    int64_t BytesInFile(int piece) const;

    int64_t m_totalSize = 0;
    int m_pieceLength = 1;
    int64_t m_fileOffset = 0;
    int64_t m_fileSize = 0;
    std::vector<bool> m_have;
    int64_t m_held = 0;
};

}  // namespace tevano
