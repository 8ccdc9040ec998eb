// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "pdf/typesetter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>
#include <string_view>
#include <utility>

#include "text/bilingual.h"

namespace kv {
namespace {

// Writes a PDF through cairo into a string in memory and sets its text with pango, using a font
// configuration built from these files alone. The constructor opens the surface, fills in the
// metadata and then builds font map, context and layout, each from the one before. Measuring and
// drawing share one layout, which Impl::Set refills for every call, so a width measured in a style
// is the width later drawn in it. Finish takes the chain apart, checks cairo's status and hands
// over the bytes; nothing can be measured or drawn after it.
constexpr const char* kFontFiles[] = {KVADRUM_SHEET_FONT, KVADRUM_SHEET_BOLD_FONT};
constexpr const char* kFontFamily = "DejaVu Sans";

// An exponent: this share of the type size, its baseline raised by this share.
constexpr double kExponentScale = 0.62;
// At 12 points an exponent is set in 7.44 points and raised by 4.8.
constexpr double kExponentRise = 0.40;

// One deleter serves three cairo types: the overload is picked by the pointer that the unique_ptr
// holds.
struct CairoDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
// The font map lets go of its fonts and its font configuration first: fonts in
// cairo's cache would keep them otherwise.
struct FontMapDeleter {
  void operator()(PangoFontMap* map) const {
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(map));
    g_object_unref(map);
  }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

// Cairo calls this with successive pieces of the PDF; `closure` is the string given when the
// surface was created, so that string must stay at its address while the surface lives.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Builds the exception without throwing it: the message in both languages, then the detail, such
// as a file name or cairo's status text.
std::runtime_error Failure(const Bilingual& what, std::string_view detail) {
  return std::runtime_error(Joined(what) + ": " + std::string(detail));
}

// A font configuration that knows the sheet's fonts only, so every machine sets
// the sheet alike.
FcConfig* SheetFontConfig() {
  // A plain pointer without a guard: the error path below destroys it by hand, and on success the
  // caller owns the reference.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) throw Failure({"Fontconfig fehlt", "fontconfig failed"}, "FcConfigCreate");
  for (const char* file : kFontFiles) {
    if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file)) == FcFalse) {
      FcConfigDestroy(config);
      throw Failure({"Schrift nicht lesbar (Debian-Paket fonts-dejavu-core)",
                     "font cannot be read (Debian package fonts-dejavu-core)"},
                    file);
    }
  }
  return config;
}

// Gives every raised range two attributes, a smaller size and a rise, both in pango units (points
// times PANGO_SCALE). The caller owns the returned list.
PangoAttrList* ExponentAttributes(const PrintedText& text, double size) {
  PangoAttrList* list = pango_attr_list_new();
  for (const ByteRange& range : text.raised) {
    PangoAttribute* small =
        pango_attr_size_new(static_cast<int>(size * kExponentScale * PANGO_SCALE));
    PangoAttribute* rise =
        pango_attr_rise_new(static_cast<int>(size * kExponentRise * PANGO_SCALE));
    for (PangoAttribute* attribute : {small, rise}) {
      // Pango counts attribute positions in bytes of the UTF-8 text, as ByteRange does, so the
      // offsets carry over unchanged.
      attribute->start_index = static_cast<guint>(range.begin);
      attribute->end_index = static_cast<guint>(range.end);
      // The list takes ownership of the attribute, so it is not freed here.
      pango_attr_list_insert(list, attribute);
    }
  }
  return list;
}

}  // namespace

// Members are destroyed from last to first, and their order relies on it: layout and context go
// before the font map, the cairo context before its surface, and `bytes` outlives the surface,
// which may still write into it while being destroyed.
struct Typesetter::Impl {
  std::string bytes;
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface;
  std::unique_ptr<cairo_t, CairoDeleter> cr;
  std::unique_ptr<PangoFontMap, FontMapDeleter> fontMap;
  std::unique_ptr<PangoContext, GObjectDeleter> context;
  std::unique_ptr<PangoLayout, GObjectDeleter> layout;
  std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> font;

  // The layout holding `text` in `style`.
  PangoLayout* Set(const PrintedText& text, const TextStyle& style) {
    // Weight, size, text and attributes are all replaced on every call, so nothing carries over
    // from the previous text. The returned layout is the shared one and holds this text only until
    // the next call.
    pango_font_description_set_weight(font.get(),
                                      style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_size(font.get(), static_cast<int>(style.size * PANGO_SCALE));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.utf8.data(), static_cast<int>(text.utf8.size()));
    PangoAttrList* attributes = ExponentAttributes(text, style.size);
    pango_layout_set_attributes(layout.get(), attributes);
    // The layout keeps its own reference to the list; this drops the one from its creation.
    pango_attr_list_unref(attributes);
    return layout.get();
  }
};

Typesetter::Typesetter(double width, double height, const DocumentInfo& info)
    : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  // The string lives in the heap-allocated Impl, so its address stays valid for the stream
  // callback.
  d.surface.reset(cairo_pdf_surface_create_for_stream(AppendToString, &d.bytes, width, height));
  d.cr.reset(cairo_create(d.surface.get()));
  // cairo_create returns a context even on failure and takes over a surface's error, so this one
  // check covers both calls.
  if (cairo_status(d.cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw Failure({"PDF nicht angelegt", "PDF not created"},
                  cairo_status_to_string(cairo_status(d.cr.get())));
  }
  const std::pair<cairo_pdf_metadata_t, const std::string*> metadata[] = {
      {CAIRO_PDF_METADATA_TITLE, &info.title},
      {CAIRO_PDF_METADATA_AUTHOR, &info.author},
      {CAIRO_PDF_METADATA_SUBJECT, &info.subject},
      {CAIRO_PDF_METADATA_KEYWORDS, &info.keywords},
      {CAIRO_PDF_METADATA_CREATE_DATE, &info.created},
  };
  for (const auto& [field, value] : metadata) {
    // An empty creation date is left out here, and cairo then enters the current time itself.
    if (!value->empty()) cairo_pdf_surface_set_metadata(d.surface.get(), field, value->c_str());
  }
  cairo_pdf_surface_set_metadata(d.surface.get(), CAIRO_PDF_METADATA_CREATOR, "KVADRUM 2");

  // The FreeType backend gives a fontconfig-based font map, which the PANGO_FC_FONT_MAP casts here
  // and in FontMapDeleter depend on.
  d.fontMap.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  FcConfig* config = SheetFontConfig();
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(d.fontMap.get()), config);
  FcConfigDestroy(config);  // the font map holds its own reference
  d.context.reset(pango_font_map_create_context(d.fontMap.get()));
  // Outlines and advances as designed: no hinting, and glyph positions not
  // rounded to whole points (which leaves gaps that text extraction takes for
  // spaces).
  std::unique_ptr<cairo_font_options_t, CairoDeleter> options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(d.context.get(), options.get());
  pango_context_set_round_glyph_positions(d.context.get(), FALSE);
  // Comes after the options are set and before the layout is made, so that the layout starts from
  // a context matched to the PDF surface.
  pango_cairo_update_context(d.cr.get(), d.context.get());
  d.layout.reset(pango_layout_new(d.context.get()));
  d.font.reset(pango_font_description_from_string(kFontFamily));
}

Typesetter::~Typesetter() = default;

double Typesetter::Width(const PrintedText& text, const TextStyle& style) {
  PangoRectangle logical{};
  // The logical rectangle reflects the advance rather than the ink, so a trailing space counts
  // too.
  pango_layout_get_extents(impl_->Set(text, style), nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

void Typesetter::Draw(const PrintedText& text, const TextStyle& style, double x, double y) {
  PangoLayout* layout = impl_->Set(text, style);
  const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  cairo_t* cr = impl_->cr.get();
  cairo_set_source_rgb(cr, style.grey, style.grey, style.grey);
  // Pango places a layout by its top left corner, so the distance from there to the baseline is
  // taken off y.
  cairo_move_to(cr, x, y - baseline);
  pango_cairo_show_layout(cr, layout);
}

void Typesetter::Rule(double x1, double x2, double y, double thickness, double grey) {
  cairo_t* cr = impl_->cr.get();
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_set_line_width(cr, thickness);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x2, y);
  cairo_stroke(cr);
}

void Typesetter::EndPage() {
  cairo_show_page(impl_->cr.get());
}

std::string Typesetter::Finish() {
  Impl& d = *impl_;
  // Drawing errors are held by the context, so its status is read before the context is released.
  const cairo_status_t drawn = cairo_status(d.cr.get());
  d.layout.reset();
  d.context.reset();
  d.cr.reset();
  // Writes the rest of the document through AppendToString; `bytes` is complete only after this,
  // and errors in writing show in the surface's status.
  cairo_surface_finish(d.surface.get());
  const cairo_status_t written = cairo_surface_status(d.surface.get());
  d.surface.reset();
  for (const cairo_status_t status : {drawn, written}) {
    if (status != CAIRO_STATUS_SUCCESS) {
      throw Failure({"PDF nicht geschrieben", "PDF not written"}, cairo_status_to_string(status));
    }
  }
  // A member is not moved implicitly on return; without std::move the whole document would be
  // copied.
  return std::move(d.bytes);
}

}  // namespace kv
