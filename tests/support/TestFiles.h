#pragma once

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// Byte-level file access for fixtures, independent of the code under test.

// The file's bytes, or none when it cannot be opened. It records no
// failure, so a poll may look at a file that is not there yet.
inline std::optional<QByteArray> PeekBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

inline QByteArray ReadBytes(const QString& fileName) {
    const std::optional<QByteArray> bytes = PeekBytes(fileName);
    EXPECT_TRUE(bytes.has_value()) << fileName.toStdString();
    return bytes.value_or(QByteArray());
}

inline void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(bytes.size(), file.write(bytes));
}

// Runs action and gives back the message of the Exception it raised ("" for none).
inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message().toStdString();
    }
    return "";
}
