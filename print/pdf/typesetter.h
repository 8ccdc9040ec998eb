// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// A PDF document being written into memory, and the text and rules drawn on its
// pages: cairo for the pages, pango for the text, in the sheet's own font files
// (not the desktop's font choice), which the PDF embeds.

#include <memory>
#include <string>

#include "pdf/printed_text.h"

namespace kv {

struct TextStyle {
  double size = 12;  // points
  bool bold = false;
  double grey = 0;  // 0 black .. 1 white
};

// What the document says of itself (the PDF's information dictionary).
struct DocumentInfo {
  std::string title;
  std::string author;
  std::string subject;
  std::string keywords;  // separated by commas
  // YYYY-MM-DDThh:mm:ssZ; empty for the time of printing.
  std::string created;
};

class Typesetter {
 public:
  // Opens a document of pages width x height points. Throws std::runtime_error
  // with a German and English message when a font file or cairo fails.
  Typesetter(double width, double height, const DocumentInfo& info);
  ~Typesetter();
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;

  // The advance of the text in points.
  double Width(const PrintedText& text, const TextStyle& style);
  // Draws the text with its baseline at y, beginning at x.
  void Draw(const PrintedText& text, const TextStyle& style, double x, double y);
  // A horizontal rule of `thickness` points from x1 to x2 at height y.
  void Rule(double x1, double x2, double y, double thickness, double grey);
  void EndPage();
  // Ends the document and returns its bytes. Throws std::runtime_error when
  // cairo reports a failure.
  std::string Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv
