// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/durability.h"

namespace files
{

namespace
{
// Keeps one process-wide observer in a static made on first use; fileEvent calls it directly, so
// its exceptions reach the caller.
FileEventObserver& observer()
{
    static FileEventObserver o;
    return o;
}
} // namespace

void setFileEventObserver(FileEventObserver o)
{
    observer() = std::move(o);
}

void fileEvent(FileEvent event, const QString& path)
{
    if (observer())
        observer()(event, path);
}

} // namespace files
