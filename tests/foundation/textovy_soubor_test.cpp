/*
 * Tests reading and saving text files: NacistTextovySoubor turns a file's bytes into UTF-8 lines,
 * UlozitTextovySoubor and UlozitText write files, and the decoding helpers (Windows1250NaUtf8,
 * JePlatneUtf8, DekodovatText, RozdelitNaRadky) are also called directly. The fixture gives each
 * test its own new temporary folder. Tests write raw bytes into it, read files back byte for byte
 * and list the folder to check its contents. Save tests check the written bytes and also which
 * files remain after a success or a failure, including a failure forced by a file size limit.
 */
#include <gtest/gtest.h>

#include "foundation/TextovySoubor.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// Each test gets a folder under the system temp directory, created in SetUp and deleted with
// everything in it in TearDown.
class TextovySouborTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        // The name joins two random_device draws, so parallel processes and repeated runs are
        // unlikely to share a folder.
        slozka = fs::temp_directory_path() / ("kartavo-text-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(slozka);
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, so TearDown cannot
        // throw.
        fs::remove_all(slozka, ec);
    }

    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    void Zapsat(const std::string& jmeno, const std::string& bajty) const
    {
        // Binary mode writes the bytes exactly as given, with no newline translation.
        std::ofstream f(slozka / jmeno, std::ios::binary);
        f << bajty;
    }

    static std::string Precist(const std::string& cesta)
    {
        std::ifstream f(cesta, std::ios::binary);
        std::ostringstream s;
        // Copies the whole stream buffer, so CR, LF and any byte come back unchanged.
        s << f.rdbuf();
        return s.str();
    }

    // Names in the folder: a failed or finished save must leave no temporary file behind.
    std::vector<std::string> Obsah() const
    {
        std::vector<std::string> jmena;
        for (const auto& e : fs::directory_iterator(slozka))
            jmena.push_back(e.path().filename().string());
        // Sorting makes the result comparable to a fixed list whatever order the directory
        // iteration gives.
        std::sort(jmena.begin(), jmena.end());
        return jmena;
    }

    std::vector<std::string> Nacist(const std::string& bajty)
    {
        Zapsat("vstup.txt", bajty);
        // A stale entry at the start shows that the reader replaces the vector's content rather
        // than appending to it.
        std::vector<std::string> radky{"stale"};
        std::string chyba;
        EXPECT_TRUE(NacistTextovySoubor(Cesta("vstup.txt"), radky, chyba)) << chyba;
        EXPECT_EQ(chyba, "");
        return radky;
    }

    fs::path slozka;
};

// UTF-16 code units of a text given as code points.
std::string Utf16(const std::u16string& text, bool bigEndian)
{
    // The byte order mark comes first, then each code unit as two bytes. For the unit 0x017D, big
    // endian gives 0x01 then 0x7D and little endian the reverse, and a surrogate pair stays two
    // units.
    std::string b = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        b += bigEndian ? hi : lo;
        b += bigEndian ? lo : hi;
    }
    return b;
}

} // namespace

TEST_F(TextovySouborTest, ReadsEveryEncoding)
{
    // The first file has a UTF-8 mark and a CRLF in the middle. The second has no mark and ends
    // with CRLF, which adds no empty last line.
    EXPECT_EQ(Nacist("\xEF\xBB\xBF\xC4\x8C\xC3\xADslo\r\nb"), (std::vector<std::string>{"Číslo", "b"}));
    EXPECT_EQ(Nacist("\xC4\x8C\xC3\xADslo 1.5\r\n"), (std::vector<std::string>{"Číslo 1.5"}));
    // U+1F600 lies above U+FFFF, so it becomes a surrogate pair in UTF-16 and must decode back to
    // one code point.
    const std::u16string text = u"Žluťoučký kůň\r\n\U0001F600 1,5";
    const std::vector<std::string> ocekavano{"Žluťoučký kůň", "\U0001F600 1,5"};
    EXPECT_EQ(Nacist(Utf16(text, false)), ocekavano);
    EXPECT_EQ(Nacist(Utf16(text, true)), ocekavano);
    // not valid UTF-8: Windows-1250 ("ě" is 0xEC)
    EXPECT_EQ(Nacist("\xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9 \xC8\xCC\x8A\xD8\x8E\r\n\x80\xB0"),
              (std::vector<std::string>{"ěščřžýáíé ČĚŠŘŽ", "€°"}));
    // a lone UTF-8 lead byte among valid text makes the whole file Windows-1250
    EXPECT_EQ(Nacist("Bod \xC4\x8C\r\nza\xEC"), (std::vector<std::string>{"Bod ÄŚ", "zaě"}));
    // An empty file and a file holding only the UTF-8 mark both give no lines.
    EXPECT_EQ(Nacist(""), std::vector<std::string>{});
    EXPECT_EQ(Nacist("\xEF\xBB\xBF"), std::vector<std::string>{});
}

TEST(TextoveKodovani, Windows1250TableAndUtf8Validity)
{
    EXPECT_EQ(Windows1250NaUtf8("\x8A\x8D\x8E\x9A\x9D\x9E\xA9\xB5\xD9\xF9\xFF"), "ŠŤŽšťž©µŮů˙");
    // Bytes the code page leaves unassigned each become U+FFFD.
    EXPECT_EQ(Windows1250NaUtf8("\x81\x83\x88\x90\x98"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    // ASCII, control characters included, passes through unchanged.
    EXPECT_EQ(Windows1250NaUtf8("abc\t"), "abc\t");

    EXPECT_TRUE(JePlatneUtf8("ěšč \xF0\x9F\x98\x80"));
    EXPECT_FALSE(JePlatneUtf8("\xC0\xAF"));         // overlong "/"
    EXPECT_FALSE(JePlatneUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(JePlatneUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(JePlatneUtf8("\xC4"));             // cut short
    // a UTF-8 mark with a broken sequence keeps the rest and marks the bad byte
    EXPECT_EQ(DekodovatText("\xEF\xBB\xBF" "a\xFF" "b"), "a\uFFFDb");
    // an unpaired surrogate and an odd last byte in UTF-16
    EXPECT_EQ(DekodovatText(std::string("\xFF\xFE\x00\xD8" "a\x00" "b", 7)), "\uFFFDa\uFFFD");
}

TEST(TextoveKodovani, LineEnds)
{
    // CRLF, LF and lone CR each end a line.
    EXPECT_EQ(RozdelitNaRadky("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A trailing line end adds no empty line, but an empty line between two ends is kept.
    EXPECT_EQ(RozdelitNaRadky("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(RozdelitNaRadky("\r\n"), (std::vector<std::string>{""}));
    // CR followed by CRLF counts as two ends, giving two empty lines.
    EXPECT_EQ(RozdelitNaRadky("\r\r\n"), (std::vector<std::string>{"", ""}));
    // LF then CR is two ends, because only CR followed by LF is joined into one.
    EXPECT_EQ(RozdelitNaRadky("\n\r"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(RozdelitNaRadky(""), std::vector<std::string>{});
}

TEST_F(TextovySouborTest, ReadFailuresNameTheFile)
{
    std::vector<std::string> radky{"x"};
    std::string chyba;
    EXPECT_FALSE(NacistTextovySoubor(Cesta("chybi.txt"), radky, chyba));
    // On failure the output vector is emptied, and the error text must name the file.
    EXPECT_TRUE(radky.empty());
    EXPECT_NE(chyba.find("chybi.txt"), std::string::npos) << chyba;

    fs::create_directory(slozka / "adresar");
    chyba.clear();
    // A directory given as the file must also fail and be named in the error.
    EXPECT_FALSE(NacistTextovySoubor(Cesta("adresar"), radky, chyba));
    EXPECT_NE(chyba.find("adresar"), std::string::npos) << chyba;
}

TEST_F(TextovySouborTest, WritesUtf8WithCrLfAndReadsBack)
{
    // The empty middle line must survive the round trip as a bare CRLF.
    const std::vector<std::string> radky{"Číslo bodu 1.5", "", "žluť"};
    std::string chyba;
    ASSERT_TRUE(UlozitTextovySoubor(Cesta("vystup.txt"), radky, chyba)) << chyba;
    // Every line, the last included, ends with CRLF, and the file starts with no UTF-8 mark.
    EXPECT_EQ(Precist(Cesta("vystup.txt")), "Číslo bodu 1.5\r\n\r\nžluť\r\n");
    EXPECT_EQ(Obsah(), (std::vector<std::string>{"vystup.txt"}));

    std::vector<std::string> zpet;
    ASSERT_TRUE(NacistTextovySoubor(Cesta("vystup.txt"), zpet, chyba));
    EXPECT_EQ(zpet, radky);

    // overwrite, and an empty list gives an empty file
    ASSERT_TRUE(UlozitTextovySoubor(Cesta("vystup.txt"), {}, chyba)) << chyba;
    EXPECT_EQ(Precist(Cesta("vystup.txt")), "");

    // UlozitText writes the given text byte for byte.
    ASSERT_TRUE(UlozitText(Cesta("cely.txt"), "a\r\nb\r\n", chyba)) << chyba;
    EXPECT_EQ(Precist(Cesta("cely.txt")), "a\r\nb\r\n");
    EXPECT_EQ(Obsah(), (std::vector<std::string>{"cely.txt", "vystup.txt"}));
}

TEST_F(TextovySouborTest, FailedWritesLeaveEverythingAsItWas)
{
    std::string chyba;
    // a folder that does not exist
    EXPECT_FALSE(UlozitTextovySoubor(Cesta("nic/vystup.txt"), {"a"}, chyba));
    EXPECT_NE(chyba.find("nic"), std::string::npos) << chyba;
    // The parent folder is not created as a side effect of the failed save.
    EXPECT_FALSE(fs::exists(slozka / "nic"));
    // An empty path fails as well.
    EXPECT_FALSE(UlozitTextovySoubor("", {"a"}, chyba));

    // the target is a folder with content
    fs::create_directory(slozka / "cil");
    Zapsat("cil/uvnitr.txt", "obsah");
    chyba.clear();
    // Saving over a non-empty folder must fail without replacing the folder or emptying it.
    EXPECT_FALSE(UlozitTextovySoubor(Cesta("cil"), {"a"}, chyba));
    EXPECT_FALSE(chyba.empty());
    EXPECT_TRUE(fs::is_directory(slozka / "cil"));
    EXPECT_EQ(Precist(Cesta("cil/uvnitr.txt")), "obsah");
    EXPECT_EQ(Obsah(), (std::vector<std::string>{"cil"}));
}

// The write itself fails (file size limit, which binds root as well): the previous file keeps
// its content, the temporary file is gone and the failure is reported.
TEST_F(TextovySouborTest, WriteErrorKeepsThePreviousFile)
{
    Zapsat("projekt.kpj", "stary obsah\r\n");
    // 2000 lines of 32 characters plus CRLF come to 68000 bytes, far over the 4096-byte limit set
    // below.
    std::vector<std::string> radky(2000, "0123456789 0123456789 0123456789");

    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal makes the write fail with an error instead.
    auto puvodniSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit puvodni{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &puvodni), 0);
    rlimit male = puvodni;
    // Only the soft limit is lowered, so the original value can be set back afterwards.
    male.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &male), 0);
    std::string chyba;
    bool ok = UlozitTextovySoubor(Cesta("projekt.kpj"), radky, chyba);
    // Limit and signal are restored before any check, so later saves and tests run without the
    // limit.
    setrlimit(RLIMIT_FSIZE, &puvodni);
    std::signal(SIGXFSZ, puvodniSignal);

    EXPECT_FALSE(ok);
    EXPECT_NE(chyba.find("projekt.kpj"), std::string::npos) << chyba;
    EXPECT_EQ(Precist(Cesta("projekt.kpj")), "stary obsah\r\n");
    EXPECT_EQ(Obsah(), (std::vector<std::string>{"projekt.kpj"}));

    // with the limit gone the same save succeeds
    ASSERT_TRUE(UlozitTextovySoubor(Cesta("projekt.kpj"), radky, chyba)) << chyba;
    // 34 bytes per line: 32 characters plus CRLF.
    EXPECT_EQ(Precist(Cesta("projekt.kpj")).size(), 2000u * 34u);
}
