#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace kv {
namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseClock(std::string_view text, TimeOfDay& out) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  int h = 0;
  int m = 0;
  int s = 0;
  if (!ParseNumber(text.substr(0, 2), h) || !ParseNumber(text.substr(3, 2), m) ||
      !ParseNumber(text.substr(6, 2), s)) {
    return false;
  }
  if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) return false;
  out = TimeOfDay{h, m, s, 0};
  return true;
}

bool ParseWindowSize(std::string_view text, WindowOptions& out) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
  out.width = w;
  out.height = h;
  return true;
}

std::string Bad(std::string_view option, std::string_view german, std::string_view english) {
  return std::string(option) + ": " + std::string(german) + " / " + std::string(english);
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  bool headlessOption = false;
  std::string headlessOptionName;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      out.parameters.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const bool hasValue = eq != std::string::npos;
    const std::string value = hasValue ? arg.substr(eq + 1) : std::string();
    auto flag = [&](bool& target) {
      if (hasValue) {
        error = Bad(name, "erwartet keinen Wert", "takes no value");
        return false;
      }
      target = true;
      return true;
    };
    auto needValue = [&] {
      if (!hasValue || value.empty()) {
        error =
            Bad(name, "braucht einen Wert (" + name + "=...)", "needs a value (" + name + "=...)");
        return false;
      }
      return true;
    };
    if (name == "--help") {
      if (!flag(out.help)) return false;
    } else if (name == "--version") {
      if (!flag(out.version)) return false;
    } else if (name == "--headless") {
      if (!flag(out.headless)) return false;
    } else if (name == "--fullscreen") {
      if (!flag(out.window.fullscreen)) return false;
    } else if (name == "--adapter") {
      if (!needValue()) return false;
      const auto adapter = AdapterFromName(value);
      if (!adapter) {
        error =
            Bad(name, "unbekannte Grafikkarte '" + value + "'", "unknown adapter '" + value + "'") +
            " (vga ega cga herc att pc3270 ibm8514 none)";
        return false;
      }
      out.adapter = *adapter;
    } else if (name == "--window") {
      if (!needValue()) return false;
      if (!ParseWindowSize(value, out.window)) {
        error = Bad(name, "Größe als BREITExHÖHE, z.B. 1280x960",
                    "size as WIDTHxHEIGHT, e.g. 1280x960");
        return false;
      }
    } else if (name == "--seed") {
      if (!needValue()) return false;
      uint64_t seed = 0;
      if (!ParseNumber(value, seed)) {
        error = Bad(name, "erwartet eine Zahl ab 0", "expects a number from 0");
        return false;
      }
      out.seed = seed;
    } else if (name == "--worksheet") {
      if (!needValue()) return false;
      int area = 0;
      if (!ParseNumber(value, area) || area < 1 || area > 7) {
        error = Bad(name, "Lernbereich 1 bis 7", "training area 1 to 7");
        return false;
      }
      out.worksheetArea = area;
    } else if (name == "--count") {
      if (!needValue()) return false;
      int count = 0;
      if (!ParseNumber(value, count) || count < 1 || count > kMaxWorksheetCount) {
        error = Bad(name, "Anzahl 1 bis 1000", "count 1 to 1000");
        return false;
      }
      out.worksheetCount = count;
    } else if (name == "--keys" || name == "--shots" || name == "--trace" || name == "--wav") {
      if (!needValue()) return false;
      headlessOption = true;
      headlessOptionName = name;
      if (name == "--keys") out.headlessOptions.keysPath = value;
      if (name == "--shots") out.headlessOptions.shotsDir = value;
      if (name == "--trace") out.headlessOptions.tracePath = value;
      if (name == "--wav") out.headlessOptions.wavPath = value;
    } else if (name == "--clock") {
      if (!needValue()) return false;
      headlessOption = true;
      headlessOptionName = name;
      if (!ParseClock(value, out.headlessOptions.clock)) {
        error = Bad(name, "Uhrzeit als HH:MM:SS", "time of day as HH:MM:SS");
        return false;
      }
    } else if (name == "--inject") {
      if (!needValue()) return false;
      headlessOption = true;
      headlessOptionName = name;
      if (value == "register-driver") {
        out.inject = InjectedFault::RegisterDriver;
      } else if (value == "register-font") {
        out.inject = InjectedFault::RegisterFont;
      } else if (value == "fault") {
        out.inject = InjectedFault::Fault;
      } else {
        error = Bad(name, "register-driver, register-font oder fault",
                    "register-driver, register-font or fault");
        return false;
      }
    } else {
      error =
          Bad(name, "unbekannte Option (--help zeigt alle)", "unknown option (--help lists them)");
      return false;
    }
  }
  if (headlessOption && !out.headless) {
    error = Bad(headlessOptionName, "nur mit --headless", "only with --headless");
    return false;
  }
  if (out.worksheetCount && !out.worksheetArea) {
    error = Bad("--count", "nur mit --worksheet", "only with --worksheet");
    return false;
  }
  return true;
}

std::string UsageText() {
  return "Aufruf / usage: kvadrum2 [Optionen/options] [SW]\n"
         "\n"
         "  SW                      Schwarzweiß-Farben / monochrome colours\n"
         "  --help                  diese Hilfe / this help\n"
         "  --version               Version\n"
         "  --adapter=NAME          Grafikkarte / graphics adapter:\n"
         "                          vga (640x480, Standard/default), ega, cga, herc, att,\n"
         "                          pc3270, ibm8514, none\n"
         "  --fullscreen            Vollbild / full screen (Alt+Enter, F11 im Fenster)\n"
         "  --window=WxH            Fenstergröße / window size, e.g. 1280x960\n"
         "  --seed=N                feste Aufgabenfolge / fixed exercises\n"
         "  --worksheet=AREA        Arbeitsblatt zum Drucken / printable worksheet (1-7)\n"
         "  --count=N               Aufgaben auf dem Blatt / exercises on it (1-1000, 20)\n"
         "  --headless              ohne Fenster und Ton / without window and sound:\n"
         "    --keys=FILE|-           Tastenskript / key script\n"
         "    --clock=HH:MM:SS        Startzeit der virtuellen Uhr / virtual clock start\n"
         "    --shots=DIR             Bildschirmfotos / screenshots\n"
         "    --trace=FILE            Ereignisprotokoll / event trace\n"
         "    --wav=FILE              Ton als WAV / sound as WAV\n"
         "    --inject=FAULT          register-driver, register-font, fault\n";
}

std::string VersionText() {
  return std::string("KVADRUM 2 Version 1.1 (build ") + KVADRUM_BUILD_VERSION + ")\n";
}

}  // namespace kv
