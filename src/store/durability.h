// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program makes durable lives with the file operations; the store
// and the tests reach it under the store's names too.
#include "files/durability.h"

namespace store
{

using files::FileEvent;
using files::fileEvent;
using files::FileEventObserver;
using files::setFileEventObserver;

} // namespace store
