// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The frame of the build-time font converters: a converter reads one font file and
// turns it into a C++ source file, which is written only when the whole conversion
// succeeded.
//
//   <tool> <input> <output.cpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace font_converter {

// A fault in the font file; the message is shown after the file's path.
struct ConversionError {
  std::string message;
};

// Reads the font and returns the source text; inputName is the font file's name
// without its folder, for the source's heading.
using Conversion = std::function<std::string(std::istream& in, const std::string& inputName)>;

inline std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes beside the target and renames, so that a failed run leaves no file that
// the build would take as up to date.
inline bool WriteInPlaceOf(const std::string& tool, const std::string& outputPath,
                           const std::string& source) {
  const std::string temporary = outputPath + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) {
      std::cerr << tool << ": cannot write " << temporary << "\n";
      return false;
    }
  }
  if (std::rename(temporary.c_str(), outputPath.c_str()) != 0) {
    std::cerr << tool << ": cannot rename " << temporary << " to " << outputPath << "\n";
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// The converter's main: 2 for a wrong command line, 1 for a file that cannot be
// read, converted or written, 0 when the source was written.
inline int Run(int argc, char** argv, const std::string& tool, const std::string& operands,
               const Conversion& convert) {
  if (argc != 3) {
    std::cerr << "usage: " << tool << " " << operands << "\n";
    return 2;
  }
  const std::string inputPath = argv[1];
  const std::string outputPath = argv[2];
  std::ifstream in(inputPath);
  if (!in) {
    std::cerr << tool << ": cannot read " << inputPath << "\n";
    return 1;
  }
  std::string source;
  try {
    source = convert(in, FileName(inputPath));
  } catch (const ConversionError& e) {
    std::cerr << tool << ": " << inputPath << ": " << e.message << "\n";
    return 1;
  }
  return WriteInPlaceOf(tool, outputPath, source) ? 0 : 1;
}

}  // namespace font_converter
