#pragma once

#include <QString>

// The tag codes and their texts.
namespace TagTable {

struct Pair {
    QString opening;
    QString closing;
};

// The opening and closing text of a pair code; both empty for a code that has none.
Pair pair(qint16 code);
// The text of a single-tag code; empty for a code that has none.
QString single(qint16 code);

} // namespace TagTable
