// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/names.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace files
{

QString temporaryName(const QString& destination, const char* tag)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    return QStringLiteral(".%1.%2.%3.%4")
        .arg(destination, QString::number(QCoreApplication::applicationPid()),
             QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0')), QString::fromLatin1(tag));
}

std::optional<qint64> temporaryOwner(const QString& name)
{
    // The random part is optional: the names of older versions had none.
    static const QRegularExpression re(QStringLiteral(
        "^\\..+\\.([0-9]{1,10})(?:\\.[0-9a-f]{16})?\\.(?:kopio|tiivistys|palautus|lahde)(?:-journal|-wal|-shm)?\\z"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

bool isLeftover(const QString& name)
{
    const std::optional<qint64> owner = temporaryOwner(name);
    return owner && *owner != QCoreApplication::applicationPid();
}

} // namespace files
