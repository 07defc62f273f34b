#pragma once
// Reading and writing of every text file of the program.
//
// Reading: a byte-order mark decides the encoding (UTF-8, UTF-16 LE, UTF-16 BE); without one
// the bytes are taken as UTF-8 when they are valid UTF-8, otherwise as Windows-1250. The text
// is converted to UTF-8 and split into lines at CR LF, LF or CR.
//
// Writing: UTF-8 without a byte-order mark, CR LF after every line. The text goes to a new
// temporary file in the target's folder, which is flushed and closed with every error checked
// and only then renamed over the target. A failed save removes the temporary file, leaves the
// previous file as it was and returns false with the reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Limits of what a reader takes in: far beyond any real survey data, so that a wrong or
// damaged file is refused at once with a clear message instead of being read for minutes.
inline constexpr std::size_t kMaxVelikostSouboru = 128u * 1024u * 1024u; // 128 MiB
inline constexpr std::size_t kMaxDelkaRadku = 1024u * 1024u;            // 1 MiB per line

// The language of the reasons given by the functions below (0 Czech, 1 English); the
// language texts set it whenever the user's language is chosen.
void NastavitJazykSouboru(std::uint8_t typJazyk);

// Every line of the file, decoded to UTF-8, line ends removed, blank lines kept (a line end
// at the very end of the file does not start another line). False with a reason in `chyba`
// when the file cannot be opened or read, is larger than kMaxVelikostSouboru or holds a line
// longer than kMaxDelkaRadku (the reason names that line); `radky` is then empty.
bool NacistTextovySoubor(const std::string& cesta, std::vector<std::string>& radky, std::string& chyba);

// The whole file decoded to UTF-8, line ends kept as they are.
bool NacistText(const std::string& cesta, std::string& text, std::string& chyba);

// Writes each line + "\r\n" to a temporary file in the same folder, then renames it over
// `cesta`; false with a reason when anything fails (the previous file stays intact).
// A target that is a symbolic link is written through the link (the link stays, its target
// gets the new content), and an existing target keeps its permissions. A file-size limit
// (SIGXFSZ) or a full disk is a failed write, not the end of the process.
bool UlozitTextovySoubor(const std::string& cesta, const std::vector<std::string>& radky, std::string& chyba);

// Writes a whole text (which already holds its CR LF line ends) the same safe way.
bool UlozitText(const std::string& cesta, const std::string& text, std::string& chyba);

// ---- the conversions themselves (also for texts that do not come from a file)

// Bytes of a text file to UTF-8 by the rules above (a byte-order mark is removed).
std::string DekodovatText(const std::string& bajty);
// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, <= U+10FFFF).
bool JePlatneUtf8(const std::string& bajty);
// Windows-1250 bytes to UTF-8; the five unassigned bytes become U+FFFD.
std::string Windows1250NaUtf8(const std::string& bajty);
// Lines of a text split at CR LF, LF or CR; no line after a final line end; "" gives none.
std::vector<std::string> RozdelitNaRadky(const std::string& text);
