// Browse: a whole file in the viewer from its first line, until the user leaves it. The run
// of the Browse function starts the scan itself; the file list's "B" has the file opened,
// shown and closed here.
#pragma once

#include "module/search/file_scan.h"
#include "module/viewer/viewing_hooks.h"

#include <cctype>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// The scan started with ScanSetup::viewing. F, D and Esc leave the file; P pauses; M opens
// the file-management box (full build); with an export, E and R mark a block and export it
// as at a find; scrolling and Go To Line as in every use.
ViewingEnd browseFile(Frame& frame, FileScan& scan, const ViewingHooks& hooks = {});

// "B" in the file list: the file at `path` read with the source program's profile where it
// applies (a CMP file decoded in the full build), browsed, closed. With an export, a passage
// may be exported from the viewer.
void browseFileAt(Frame& frame, const std::string& path, ReviewExport* exporting = nullptr);

RETKA_MODULE_NAMESPACE_END
