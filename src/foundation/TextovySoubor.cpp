/*
 * Reads text files into UTF-8 lines and saves text by replacing files as a whole. NacistText reads
 * in 64 KiB blocks under a size limit and reports progress. DekodovatText then chooses the
 * encoding from a byte-order mark, from UTF-8 validity, or falls back to Windows-1250, and
 * RozdelitNaRadky splits the result at CR, LF or CRLF. UlozitText follows symbolic links, writes
 * to a fresh temporary file in the target's folder, flushes it (and syncs it to disk where POSIX
 * headers exist), and finally renames it over the target. Messages are in Czech or English
 * according to a process-wide language that NastavitJazykSouboru sets.
 */
#include "foundation/TextovySoubor.h"

#include "foundation/Funkce.h"
#include "foundation/Prubeh.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <sys/stat.h>
#include <unistd.h>
// Set only where the POSIX headers exist; it enables the sigaction, fchmod and fsync steps below.
#define KARTAVO_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace {

// Code points of the bytes 0x80 .. 0xFF of Windows-1250.
const char32_t kWindows1250[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};


// Length of the well-formed UTF-8 sequence at position i, 0 when it is not well-formed.
std::size_t DelkaSekvence(const std::string& b, std::size_t i)
{
    // Lead bytes C0, C1 and F5–FF return 0. E0 and F0 require a second byte high enough to exclude
    // overlong forms, ED excludes surrogates, and F4 excludes values beyond U+10FFFF. For example,
    // "C3 A9" gives 2 and "C0 80" gives 0.
    auto u = [&b](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    unsigned char c = u(i);
    // zbyva keeps every continuation test inside the string: a three-byte lead in the last two
    // bytes gives 0 rather than a read past the end.
    std::size_t zbyva = b.size() - i;
    if (c < 0x80)
        return 1;
    auto pokracovani = [&](std::size_t k) { return (u(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return zbyva >= 2 && pokracovani(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (zbyva < 3 || !pokracovani(i + 1) || !pokracovani(i + 2))
            return 0;
        unsigned char d = u(i + 1);
        if (c == 0xE0 && d < 0xA0) // overlong
            return 0;
        if (c == 0xED && d >= 0xA0) // surrogates
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (zbyva < 4 || !pokracovani(i + 1) || !pokracovani(i + 2) || !pokracovani(i + 3))
            return 0;
        unsigned char d = u(i + 1);
        if (c == 0xF0 && d < 0x90) // overlong
            return 0;
        if (c == 0xF4 && d >= 0x90) // above U+10FFFF
            return 0;
        return 4;
    }
    return 0;
}

// UTF-8 whose malformed bytes are each replaced by U+FFFD.
std::string OpravitUtf8(const std::string& b)
{
    std::string s;
    s.reserve(b.size());
    // Each bad byte is replaced on its own and scanning resumes at the next byte, so a truncated
    // "E2 82" becomes two U+FFFD.
    for (std::size_t i = 0; i < b.size();) {
        std::size_t n = DelkaSekvence(b, i);
        if (n == 0) {
            PridatUtf8(s, 0xFFFD);
            ++i;
        } else {
            s.append(b, i, n);
            i += n;
        }
    }
    return s;
}

// zacatek skips the byte-order mark. Units are read in pairs of bytes in the given byte order.
std::string Utf16NaUtf8(const std::string& b, std::size_t zacatek, bool bigEndian)
{
    std::string s;
    s.reserve(b.size());
    auto jednotka = [&](std::size_t i) -> char32_t {
        unsigned char x = static_cast<unsigned char>(b[i]);
        unsigned char y = static_cast<unsigned char>(b[i + 1]);
        return bigEndian ? (x << 8 | y) : (y << 8 | x);
    };
    std::size_t i = zacatek;
    for (; i + 1 < b.size(); i += 2) {
        char32_t c = jednotka(i);
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate of either kind becomes U+FFFD, and the
        // unit after it is read normally.
        if (c >= 0xD800 && c <= 0xDBFF) {
            // i + 3 < size ensures that both bytes of the second unit exist before it is read.
            if (i + 3 < b.size()) {
                char32_t d = jednotka(i + 2);
                if (d >= 0xDC00 && d <= 0xDFFF) {
                    PridatUtf8(s, 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            PridatUtf8(s, 0xFFFD);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            PridatUtf8(s, 0xFFFD);
        } else {
            PridatUtf8(s, c);
        }
    }
    // The loop needs two bytes per unit, so an odd length leaves i at the last byte.
    if (i < b.size()) // an odd byte at the end
        PridatUtf8(s, 0xFFFD);
    return s;
}

// The path is built from a u8string, so the bytes are taken as UTF-8 on every platform rather than
// in the system's narrow encoding; CestaNaText converts back the same way.
fs::path CestaZUtf8(const std::string& cesta)
{
    return fs::path(std::u8string(cesta.begin(), cesta.end()));
}

std::string CestaNaText(const fs::path& p)
{
    std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

// Relaxed atomic access is enough because the value is a single independent flag; only 1 selects
// English.
std::atomic<int> g_jazyk{0}; // 0 Czech, 1 English

bool Anglicky()
{
    return g_jazyk.load(std::memory_order_relaxed) == 1;
}

// The reason in the user's language.
const char* T(const char* cesky, const char* anglicky)
{
    return Anglicky() ? anglicky : cesky;
}

// The system's description of an error number; in Czech for the errors a save or a read
// meets in practice, the system's own words otherwise.
std::string PopisChyby(int cislo)
{
    // English and any error number not listed use the standard library's message.
    if (!Anglicky()) {
        switch (cislo) {
        case ENOENT: return "soubor nebo složka neexistuje";
        case EACCES: return "přístup odepřen";
        case EPERM: return "operace není povolena";
        case EROFS: return "systém souborů je jen pro čtení";
        case ENOSPC: return "na disku není místo";
        case EFBIG: return "soubor je příliš velký";
#ifdef EDQUOT
        case EDQUOT: return "překročena disková kvóta";
#endif
        case EIO: return "chyba vstupu a výstupu";
        case EISDIR: return "je to složka";
        case ENOTDIR: return "součást cesty není složka";
        case ENAMETOOLONG: return "název je příliš dlouhý";
        case ELOOP: return "příliš mnoho symbolických odkazů";
        case EEXIST: return "soubor již existuje";
        default: break;
        }
    }
    return std::generic_category().message(cislo);
}

std::string Soubor(const std::string& cesta)
{
    return std::string(T("Soubor \"", "File \"")) + cesta + "\"";
}

// The file a save writes: a symbolic link is followed to its final target (also when that
// target does not exist yet), so that the link stays a link. False for a loop of links.
bool KonecnyCil(fs::path& cil)
{
    // At most 40 hops. A relative link target is resolved against the link's own folder, so a link
    // "a/b" pointing to "c" continues at "a/c". A path whose status cannot be read counts as no
    // link, so a missing final target ends the loop with that path.
    for (int krok = 0; krok < 40; ++krok) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(cil, ec)))
            return true;
        fs::path odkaz = fs::read_symlink(cil, ec);
        if (ec)
            return true; // not readable as a link: written as a plain name
        cil = odkaz.is_absolute() ? odkaz : cil.parent_path() / odkaz;
    }
    return false;
}

// A write to a file beyond the process's file-size limit is an error of that write (EFBIG),
// not the end of the process: the signal is ignored unless the program handles it itself.
void IgnorovatSignalVelikosti()
{
#if defined(SIGXFSZ) && defined(KARTAVO_FSYNC)
    struct sigaction puvodni{};
    // Only the default action is replaced. A handler the program installed, or a signal that is
    // already ignored, stays as it is, and the default would end the process.
    if (::sigaction(SIGXFSZ, nullptr, &puvodni) == 0 && puvodni.sa_handler == SIG_DFL) {
        struct sigaction ignorovat{};
        ignorovat.sa_handler = SIG_IGN;
        sigemptyset(&ignorovat.sa_mask);
        ::sigaction(SIGXFSZ, &ignorovat, nullptr);
    }
#endif
}

// A name no other file of the folder has; the target's name is not used, so that a long
// target name cannot make the temporary name too long.
fs::path DocasnaCesta(const fs::path& slozka)
{
    static std::atomic<std::uint64_t> citac{0};
    // The seed is taken once from std::random_device and the clock. The atomic counter changes
    // each call, so names differ between calls within a process and, through the seed, between
    // processes.
    static const std::uint64_t semeno = [] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    std::uint64_t x = semeno + 0x9E3779B97F4A7C15ULL * (++citac);
    // The shift folds the high bits into the low ones before all 64 bits are printed as 16 hex
    // digits.
    x ^= x >> 31;
    char jmeno[48];
    // The name always has the same length, well within the 48-byte buffer.
    std::snprintf(jmeno, sizeof jmeno, ".kartavo-%016llx.tmp", static_cast<unsigned long long>(x));
    return slozka / jmeno;
}

} // namespace

// ======================================================================= decoding

bool JePlatneUtf8(const std::string& bajty)
{
    // Empty input counts as valid; the first bad sequence ends the scan.
    for (std::size_t i = 0; i < bajty.size();) {
        std::size_t n = DelkaSekvence(bajty, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string Windows1250NaUtf8(const std::string& bajty)
{
    std::string s;
    // Each byte from 0x80 up becomes several UTF-8 bytes, so some growth is reserved ahead.
    s.reserve(bajty.size() + bajty.size() / 4);
    for (char ch : bajty) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            s += ch;
        else
            PridatUtf8(s, kWindows1250[c - 0x80]);
    }
    return s;
}

// The order is: UTF-8 mark, UTF-16 little-endian mark, UTF-16 big-endian mark, valid UTF-8 kept
// unchanged, and anything else as Windows-1250. A file with the UTF-8 mark is repaired rather than
// reinterpreted, while an unmarked file with one invalid byte is decoded entirely as Windows-1250.
std::string DekodovatText(const std::string& b)
{
    auto u = [&b](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    if (b.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF)
        return OpravitUtf8(b.substr(3));
    if (b.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE)
        return Utf16NaUtf8(b, 2, false);
    if (b.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF)
        return Utf16NaUtf8(b, 2, true);
    if (JePlatneUtf8(b))
        return b;
    return Windows1250NaUtf8(b);
}

std::vector<std::string> RozdelitNaRadky(const std::string& text)
{
    std::vector<std::string> radky;
    std::string radek;
    // otevreny keeps a final line break from adding an empty line: "a\nb" gives two lines, "a\n"
    // one, "a\n\n" gives "a" and "", and "" gives none.
    bool otevreny = false; // the current line has begun
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            radky.push_back(radek);
            radek.clear();
            otevreny = false;
            // CR LF counts as one break, while LF CR counts as two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            radek += c;
            otevreny = true;
        }
    }
    if (otevreny)
        radky.push_back(radek);
    return radky;
}

// ======================================================================= reading

void NastavitJazykSouboru(std::uint8_t typJazyk)
{
    // Any value other than 1 selects Czech.
    g_jazyk.store(typJazyk == 1 ? 1 : 0, std::memory_order_relaxed);
}

bool NacistText(const std::string& cesta, std::string& text, std::string& chyba)
{
    text.clear();
    chyba.clear();
    fs::path p = CestaZUtf8(cesta);
    std::error_code ec;
    // A folder is refused before opening, with its own message.
    if (fs::is_directory(p, ec)) {
        chyba = Soubor(cesta) + T(" nelze přečíst: je to složka", " cannot be read: it is a folder");
        return false;
    }
    auto prilisVelky = [&] {
        chyba = Soubor(cesta) + T(" je příliš velký (víc než ", " is too large (more than ") +
                std::to_string(kMaxVelikostSouboru / (1024 * 1024)) + " MiB)";
        return false;
    };
    // errno is cleared so that the message describes this fopen.
    errno = 0;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) {
        chyba = Soubor(cesta) + T(" nelze otevřít: ", " cannot be opened: ") + PopisChyby(errno);
        return false;
    }
    // Read in blocks and stop at the limit: also a device or a pipe without a size is bounded.
    std::string obsah;
    // A size is taken only for a regular file; for a device or a pipe it is 0, and only the block
    // check below limits the read.
    std::uintmax_t velikost = fs::is_regular_file(p, ec) ? fs::file_size(p, ec) : 0;
    if (!ec && velikost > kMaxVelikostSouboru) {
        std::fclose(f);
        return prilisVelky();
    }
    if (!ec && velikost > 0)
        obsah.reserve(static_cast<std::size_t>(velikost));
    char blok[65536];
    bool chybaCteni = false;
    // the progress of a large file is reported every 64 blocks (4 MiB); the decoding and the
    // splitting that follow take the last fifth of the reading's share
    const bool prubeh = SledujePrubeh() && !ec && velikost > 0;
    unsigned bloku = 0;
    for (;;) {
        // A report is made before the first block and before every 64th after it, scaled to 0.8 of
        // the reading's share: after 4 MiB of a 10 MiB file it reports 0.32. On cancellation the
        // file is closed before the exception goes on.
        if (prubeh && (bloku++ & 63u) == 0) {
            try {
                HlasitPrubeh(0.8 * static_cast<double>(obsah.size()) / static_cast<double>(velikost));
            } catch (const TzruseniCteni&) {
                std::fclose(f);
                throw;
            }
        }
        std::size_t n = std::fread(blok, 1, sizeof blok, f);
        obsah.append(blok, n);
        // The limit is checked after each append, so at most one block beyond it is read before
        // giving up.
        if (obsah.size() > kMaxVelikostSouboru) {
            std::fclose(f);
            return prilisVelky();
        }
        // A short read ends the loop; ferror tells a read error from the end of the file.
        if (n < sizeof blok) {
            chybaCteni = std::ferror(f) != 0;
            break;
        }
    }
    // errno is saved before fclose, which may overwrite it.
    int cislo = errno;
    std::fclose(f);
    if (chybaCteni) {
        chyba = Soubor(cesta) + T(" nelze přečíst: ", " cannot be read: ") + PopisChyby(cislo);
        return false;
    }
    if (prubeh) HlasitPrubeh(0.8);
    text = DekodovatText(obsah);
    return true;
}

bool NacistTextovySoubor(const std::string& cesta, std::vector<std::string>& radky, std::string& chyba)
{
    radky.clear();
    std::string text;
    if (!NacistText(cesta, text, chyba))
        return false;
    radky = RozdelitNaRadky(text);
    for (std::size_t i = 0; i < radky.size(); ++i) {
        // On an overlong line no lines are returned at all. The line number in the message is
        // 1-based.
        if (radky[i].size() > kMaxDelkaRadku) {
            chyba = Soubor(cesta) + T(", řádek ", ", line ") + std::to_string(i + 1) +
                    T(": řádek je delší než ", ": the line is longer than ") +
                    std::to_string(kMaxDelkaRadku / 1024) + " KiB";
            radky.clear();
            return false;
        }
    }
    return true;
}

// ======================================================================= writing

bool UlozitText(const std::string& cesta, const std::string& text, std::string& chyba)
{
    chyba.clear();
    // The signal setting is made before anything is written, so that a write over the size limit
    // fails with EFBIG instead.
    IgnorovatSignalVelikosti();
    if (cesta.empty()) {
        chyba = T("Není zadán název souboru", "No file name given");
        return false;
    }
    fs::path cil = CestaZUtf8(cesta);
    // A path ending in a separator, such as "dir/", names no file and is refused.
    if (!cil.has_filename()) {
        chyba = "\"" + cesta + T("\" není název souboru", "\" is not a file name");
        return false;
    }
    const std::string nelze = Soubor(cesta) + T(" nelze uložit: ", " cannot be saved: ");
    // From here on cil is the final target of any chain of links, so the link itself is left in
    // place.
    if (!KonecnyCil(cil)) {
        chyba = nelze + PopisChyby(ELOOP);
        return false;
    }
    fs::path slozka = cil.parent_path();
    // For a bare file name the temporary file goes into the current folder.
    if (slozka.empty())
        slozka = ".";
    std::error_code ec;
    if (!fs::is_directory(slozka, ec)) {
        chyba = nelze + T("složka \"", "folder \"") + CestaNaText(slozka) +
                T("\" neexistuje", "\" does not exist");
        return false;
    }
    // The check follows the links, so a link that leads to a folder is refused too.
    if (fs::is_directory(cil, ec)) {
        chyba = nelze + T("je to složka", "it is a folder");
        return false;
    }

    // A new temporary file, never one that exists already.
    fs::path docasny;
    std::FILE* f = nullptr;
    // Mode "x" fails if the name already exists. Only that case leads to a new name, up to 100
    // tries; any other error stops at once.
    for (int pokus = 0; pokus < 100 && !f; ++pokus) {
        docasny = DocasnaCesta(slozka);
        errno = 0;
        f = std::fopen(docasny.c_str(), "wbx");
        if (!f && errno != EEXIST)
            break;
    }
    if (!f) {
        chyba = nelze + T("dočasný soubor nelze vytvořit (", "the temporary file cannot be created (") +
                PopisChyby(errno) + ")";
        return false;
    }

    // Closes and removes the temporary file. The target is renamed only as the last step, so it
    // stays untouched on every failure.
    auto selhani = [&](const std::string& duvod) {
        if (f)
            std::fclose(f);
        f = nullptr;
        std::error_code e;
        fs::remove(docasny, e);
        chyba = nelze + duvod;
        return false;
    };

#ifdef KARTAVO_FSYNC
    // An existing target keeps its permissions (a private file stays private); they are set
    // before anything is written.
    struct stat puvodni{};
    // Only an existing regular target passes its permission and special bits on. A new file keeps
    // the mode that fopen gave it.
    if (::stat(cil.c_str(), &puvodni) == 0 && S_ISREG(puvodni.st_mode)) {
        if (::fchmod(fileno(f), puvodni.st_mode & 07777) != 0)
            return selhani(T("práva souboru nelze nastavit (", "the file permissions cannot be set (") +
                           PopisChyby(errno) + ")");
    }
#endif

    errno = 0;
    // Empty text skips the write and produces an empty file.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size())
        return selhani(T("zápis selhal (", "the write failed (") + PopisChyby(errno) + ")");
    // Flushing here makes a full disk or a write error show up before fsync and rename.
    if (std::fflush(f) != 0 || std::ferror(f))
        return selhani(T("zápis selhal (", "the write failed (") + PopisChyby(errno) + ")");
#ifdef KARTAVO_FSYNC
    // The contents reach the disk before the rename makes them visible under the target's name.
    if (::fsync(fileno(f)) != 0)
        return selhani(T("zápis na disk selhal (", "flushing to the disk failed (") + PopisChyby(errno) + ")");
#endif
    // f is cleared before the check, so selhani does not close the file a second time.
    int zavreni = std::fclose(f);
    f = nullptr;
    if (zavreni != 0)
        return selhani(T("zavření souboru selhalo (", "closing the file failed (") + PopisChyby(errno) + ")");

    // std::filesystem::rename replaces an existing target. Because the temporary file is in the
    // same folder, the rename stays on one file system.
    fs::rename(docasny, cil, ec);
    if (ec)
        return selhani(T("přejmenování selhalo (", "renaming failed (") + PopisChyby(ec.value()) + ")");
    return true;
}

bool UlozitTextovySoubor(const std::string& cesta, const std::vector<std::string>& radky, std::string& chyba)
{
    // Every line, the last included, ends in CR LF: ["a", "bc"] gives "a\r\nbc\r\n", which is 7
    // bytes, exactly the size reserved.
    std::string text;
    std::size_t delka = 0;
    for (const std::string& r : radky)
        delka += r.size() + 2;
    text.reserve(delka);
    for (const std::string& r : radky) {
        text += r;
        text += "\r\n";
    }
    return UlozitText(cesta, text, chyba);
}
