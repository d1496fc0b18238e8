/*
 * Records whole texts in a fixed array with a current index. Once slot 19 is passed, entries shift
 * down one and slot 0 is dropped.
 */
#include "UndoHistory.h"

bool UndoHistory::SaveUndo(const DocText &text)
{
    if (UndoBuf_[size_t(undoIdx_)] == text)
        return false;
    ++undoIdx_;
    // Example: at index 19 a new text moves slots 1 to 19 down one and is written to slot 19.
    if (undoIdx_ > LastSlot) {
        ShiftUndo();
        undoIdx_ = LastSlot;
    }
    UndoBuf_[size_t(undoIdx_)] = text;
    return true;
}

void UndoHistory::ShiftUndo()
{
    for (size_t i = 0; i < size_t(LastSlot); ++i)
        UndoBuf_[i] = UndoBuf_[i + 1];
}

bool UndoHistory::stepBack()
{
    if (undoIdx_ - 1 < 0)
        return false;
    --undoIdx_;
    return true;
}

bool UndoHistory::stepForward()
{
    if (undoIdx_ + 1 > LastSlot)
        return false;
    ++undoIdx_;
    return true;
}

QVector<const DocText *> UndoHistory::allSlots() const
{
    QVector<const DocText *> out;
    for (const DocText &t : UndoBuf_)
        out.append(&t);
    return out;
}
