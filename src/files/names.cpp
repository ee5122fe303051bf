// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/names.h"
#include "files/ascii.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace files
{

// Builds and recognises the hidden temporary names that tie a half-written file to the process
// writing it. temporaryName puts the process id and a random number into the name. temporaryOwner
// takes such a name apart from its end and returns the id, and isLeftover compares that id with
// the running process's own. The format is spelled out in both directions, so a change to one
// function needs the same change in the other.
QString temporaryName(const QString& destination, const char* tag)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    // All four values go into one arg() call, so a destination containing "%2" is kept literally.
    // The zero padding keeps the random part at 16 digits: 42 becomes 000000000000002a.
    return QStringLiteral(".%1.%2.%3.%4")
        .arg(destination, QString::number(QCoreApplication::applicationPid()),
             QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0')), QString::fromLatin1(tag));
}

std::optional<qint64> temporaryOwner(const QString& name)
{
    // .DESTINATION.PID[.RANDOM].TAG[-journal|-wal|-shm], the random part 16
    // hexadecimal digits; older versions wrote no random part. Read from the
    // end, the last fields that fit being taken as the id and the random part.
    if (!name.startsWith(u'.'))
        return std::nullopt;
    QStringView rest = QStringView(name).sliced(1);
    for (const char* journal : {"-journal", "-wal", "-shm"})
        if (rest.endsWith(QLatin1StringView(journal))) {
            rest.chop(static_cast<qsizetype>(std::strlen(journal)));
            break;
        }
    bool tagged = false;
    for (const char* tag : {".kopio", ".tiivistys", ".palautus", ".lahde"})
        if (rest.endsWith(QLatin1StringView(tag))) {
            rest.chop(static_cast<qsizetype>(std::strlen(tag)));
            tagged = true;
            break;
        }
    if (!tagged)
        return std::nullopt;
    // The destination: one character at least, on one line.
    auto owner = [&](qsizetype dot, QStringView pid) -> std::optional<qint64> {
        if (dot < 1 || rest.first(dot).contains(u'\n') || !digitsOnly(pid, 1, 10))
            return std::nullopt;
        return pid.toLongLong();
    };
    const qsizetype last = rest.lastIndexOf(u'.');
    if (last < 0)
        return std::nullopt;
    // For "a.db.12.kopio" the last field left is 12, the id of a name without a random part.
    if (const auto pid = owner(last, rest.sliced(last + 1)))
        return pid;
    const QStringView random = rest.sliced(last + 1);
    // In "a.db.12.00000000000000ff" the last field is no id, so it must pass as the random part;
    // capital letters are refused, since temporaryName writes lower case.
    if (random.size() != 16 || !std::all_of(random.begin(), random.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        }))
        return std::nullopt;
    // With the dot at 0 the search would start from -1, which Qt counts from the end, and find the
    // same dot again.
    const qsizetype before = last == 0 ? -1 : rest.lastIndexOf(u'.', last - 1);
    return before < 0 ? std::nullopt : owner(before, rest.sliced(before + 1, last - before - 1));
}

bool isLeftover(const QString& name)
{
    const std::optional<qint64> owner = temporaryOwner(name);
    return owner && *owner != QCoreApplication::applicationPid();
}

} // namespace files
