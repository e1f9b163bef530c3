#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

namespace karvel {

// The whole file, or "<missing>" so that a comparison fails with a reason.
inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace karvel
