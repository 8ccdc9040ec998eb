/*
 * Writes trace lines stamped with the backend's own clock, so they follow virtual time where the
 * backend does. A null file turns tracing off, and CloseTrace returns to that state.
 */
#include "platform/trace.h"

#include <cinttypes>

#include "platform/platform.h"

namespace kv {

bool TraceEnabled(const Platform& p) {
  return p.trace.file != nullptr;
}

void TraceEvent(Platform& p, std::string_view event, std::string_view fields) {
  if (!p.trace.file) return;
  const int64_t ms = p.backend->NowMs();
  // The precision bounds the output, as a string_view need not end in a zero byte.
  std::fprintf(p.trace.file, "%" PRId64 " %.*s", ms, static_cast<int>(event.size()), event.data());
  if (!fields.empty())
    std::fprintf(p.trace.file, " %.*s", static_cast<int>(fields.size()), fields.data());
  std::fputc('\n', p.trace.file);
}

std::string QuoteTraceText(std::string_view bytes) {
  std::string out = "\"";
  for (char ch : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and break the range test and the
    // shift: 0x9C must give \x9C.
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

void CloseTrace(Trace& t) {
  if (t.file) {
    std::fflush(t.file);
    if (t.ownsFile) std::fclose(t.file);
  }
  t.file = nullptr;
  t.ownsFile = false;
}

}  // namespace kv
