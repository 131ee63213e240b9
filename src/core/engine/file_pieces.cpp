/*
 * Tracks which pieces of an item's data are held and how many bytes of one file they cover. Set
 * adds each new piece's overlap with the file to a running total. Available walks from a file
 * offset, piece by piece, up to the first missing piece.
 */
#include "core/engine/file_pieces.h"

#include <algorithm>

namespace tevano {

// The clamps keep the file inside the data and the piece length at least 1. For example, 1000
// bytes in 256-byte pieces gives (1000+255)/256 = 4 pieces.
FilePieces::FilePieces(int64_t totalSize, int pieceLength, int64_t fileOffset, int64_t fileSize)
    : m_totalSize(std::max<int64_t>(totalSize, 0)),
      m_pieceLength(std::max(pieceLength, 1)),
      m_fileOffset(std::clamp<int64_t>(fileOffset, 0, m_totalSize)),
      m_fileSize(std::clamp<int64_t>(fileSize, 0, m_totalSize - m_fileOffset)),
      m_have(static_cast<size_t>((m_totalSize + m_pieceLength - 1) / m_pieceLength), false) {}

// Overlap of the piece's byte range with the file's. For example, piece 1 is [256,512), and a file
// of 100 bytes at 300 gives min(512,400)-max(256,300) = 100.
int64_t FilePieces::BytesInFile(int piece) const {
    const int64_t start = static_cast<int64_t>(piece) * m_pieceLength;
    const int64_t end = std::min(start + m_pieceLength, m_totalSize);
    const int64_t overlap =
        std::min(end, m_fileOffset + m_fileSize) - std::max(start, m_fileOffset);
    return std::max<int64_t>(overlap, 0);
}

void FilePieces::Set(int piece) {
    // A piece already held returns here, so its bytes are never added twice.
    if (piece < 0 || static_cast<size_t>(piece) >= m_have.size() || m_have[piece]) return;
    m_have[piece] = true;
    m_held += BytesInFile(piece);
}

bool FilePieces::Has(int piece) const {
    return piece >= 0 && static_cast<size_t>(piece) < m_have.size() && m_have[piece];
}

int FilePieces::PieceOf(uint64_t fileByte) const {
    return static_cast<int>((m_fileOffset + static_cast<int64_t>(fileByte)) / m_pieceLength);
}

uint64_t FilePieces::Available(uint64_t offset, uint64_t length) const {
    const uint64_t fileSize = static_cast<uint64_t>(m_fileSize);
    if (offset >= fileSize) return 0;
    const uint64_t end = offset + std::min(length, fileSize - offset);
    uint64_t here = offset;
    // Each pass jumps to the first file byte of the next piece. The final jump may pass end, which
    // is why the result is clamped with min.
    while (here < end && Has(PieceOf(here))) {
        // On to the first byte of the next piece, in file terms.
        const int64_t pieceEnd = static_cast<int64_t>(PieceOf(here) + 1) * m_pieceLength;
        here = static_cast<uint64_t>(pieceEnd - m_fileOffset);
    }
    return std::min(here, end) - offset;
}

}  // namespace tevano
