// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "output/trace.h"

#include <cerrno>
#include <cinttypes>

#include "run/platform.h"

namespace kv {

// Writes event lines to the trace file and closes it at the end of the run. TraceEvent stamps each
// line with the backend's clock and, on a failed write, sets p.trace.lost, which silences later
// events. FinishTrace goes through CloseTrace and reports a failure that TraceEvent has not
// reported already.
bool TraceEnabled(const Platform& p) {
  return p.trace.file != nullptr && !p.trace.lost;
}

void TraceEvent(Platform& p, std::string_view event, std::string_view fields) {
  if (!TraceEnabled(p)) return;
  const int64_t ms = p.backend->NowMs();
  std::FILE* f = p.trace.file;
  bool written =
      std::fprintf(f, "%" PRId64 " %.*s", ms, static_cast<int>(event.size()), event.data()) >= 0;
  // Each part is tried only after the one before succeeded, so errno still belongs to the failed
  // call when it is reported.
  if (written && !fields.empty())
    written = std::fprintf(f, " %.*s", static_cast<int>(fields.size()), fields.data()) >= 0;
  if (written) written = std::fputc('\n', f) != EOF;
  if (!written) {
    p.trace.lost = true;
    ReportLostOutput(p, kTraceOutputName, p.trace.path, errno);
  }
}

std::string QuoteTraceText(std::string_view bytes) {
  std::string out = "\"";
  for (char ch : bytes) {
    // Through a signed char, byte 0xE4 would be negative and c >> 4 no index into kHex; unsigned,
    // it becomes \xE4.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c > 0x7E) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

bool CloseTrace(Trace& t) {
  bool written = !t.lost;
  if (t.file) {
    if (std::fflush(t.file) != 0 || std::ferror(t.file) != 0) written = false;
    // A stream the trace does not own is flushed but left open.
    if (t.ownsFile && std::fclose(t.file) != 0) written = false;
  }
  t.file = nullptr;
  t.ownsFile = false;
  return written;
}

void FinishTrace(Platform& p) {
  const bool wasLost = p.trace.lost;
  // Cleared so that an old errno is not taken for the cause; EIO stands in when the failure sets
  // none.
  errno = 0;
  if (!CloseTrace(p.trace) && !wasLost) {
    const int error = errno != 0 ? errno : EIO;
    ReportLostOutput(p, kTraceOutputName, p.trace.path, error);
  }
}

}  // namespace kv
