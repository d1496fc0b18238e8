#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// Record 1 of the state file: two little-endian 16-bit words and four spare bytes.
struct StateRecord {
    static constexpr int Size = 8;
    qint16 Word0 = 0;
    qint16 Word1 = 0;
    std::array<char, 4> Spare{};

    QByteArray toBytes() const;
    // Bytes the file lacks read as zeros.
    static StateRecord fromBytes(const QByteArray &bytes);
};

// Record 1 of the settings file: five 1150-byte text fields, one byte a character (the
// browser's path is written in UTF-8 when it has characters Windows-1252 lacks), then a
// little-endian 16-bit validity word.
struct SettingsRecord {
    static constexpr int FieldSize = 1150;
    static constexpr int FieldCount = 5;
    static constexpr int Size = FieldSize * FieldCount + 2; // 5752

    // Each field keeps its 1150 characters in memory; a new record holds zero characters.
    std::array<QString, FieldCount> Fields{QString(FieldSize, QChar(0)), QString(FieldSize, QChar(0)),
                                           QString(FieldSize, QChar(0)), QString(FieldSize, QChar(0)),
                                           QString(FieldSize, QChar(0))};
    qint16 Valid = 0;

    QString &BrowserPath() { return Fields[0]; }
    const QString &BrowserPath() const { return Fields[0]; }

    // The text blank-padded or cut to one field.
    static QString fitField(const QString &text);

    QByteArray toBytes() const;
    static SettingsRecord fromBytes(const QByteArray &bytes);
};
