#pragma once

#include "DocText.h"

#include <array>

// The editor's undo history: twenty slots of whole texts and the index of the current one.
// Slots 20 and 21 are never written; slots above the current one keep what they held.
class UndoHistory final {
public:
    static constexpr int SlotCount = 22;
    static constexpr int LastSlot = 19;

    int UndoIdx() const { return undoIdx_; }
    const DocText &slot(int i) const { return UndoBuf_[size_t(i)]; }
    const DocText &current() const { return slot(undoIdx_); }

    // Records text as the new current entry; false (nothing changes) when it equals the
    // current entry.
    bool SaveUndo(const DocText &text);
    // Drops the oldest entry.
    void ShiftUndo();

    // One step back; false at the first entry (nothing changes).
    bool stepBack();
    // One step forward; false at the last slot (nothing changes).
    bool stepForward();

    // Every slot, for measuring what the history holds.
    QVector<const DocText *> allSlots() const;

private:
    std::array<DocText, SlotCount> UndoBuf_;
    int undoIdx_ = 0;
};
