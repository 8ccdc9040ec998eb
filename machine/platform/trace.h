#pragma once
// The event trace: one line per observable event, "<ms> <event> <fields>".

#include <cstdio>
#include <string>
#include <string_view>

namespace kv {

struct Platform;

struct Trace {
  std::FILE* file = nullptr;  // no trace when null
  bool ownsFile = false;
};

bool TraceEnabled(const Platform& p);
// Writes "<ms> <event>" followed by " <fields>" when fields is not empty.
void TraceEvent(Platform& p, std::string_view event, std::string_view fields = {});
// A text in double quotes: \xNN for bytes below 0x20 or above 0x7E, \" and \\ escaped.
std::string QuoteTraceText(std::string_view bytes);
void CloseTrace(Trace& t);

}  // namespace kv
