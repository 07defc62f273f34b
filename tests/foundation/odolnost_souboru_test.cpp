// Files that are wrong, huge or cannot be written: the readers refuse them with a reason, the
// safe save leaves the previous file byte for byte and nothing behind.
#include <gtest/gtest.h>

#include "foundation/Funkce.h"
#include "foundation/TextovySoubor.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class OdolnostSouboru : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        slozka = fs::temp_directory_path() / ("kartavo-odolnost-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(slozka);
        NastavitJazykSouboru(0);
    }
    void TearDown() override
    {
        NastavitJazykSouboru(0);
        std::error_code ec;
        fs::permissions(slozka / "jen_cteni", fs::perms::owner_all, ec);
        fs::remove_all(slozka, ec);
    }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }
    void Zapsat(const std::string& jmeno, const std::string& bajty) const
    {
        std::ofstream f(slozka / jmeno, std::ios::binary);
        f << bajty;
    }
    static std::string Precist(const fs::path& cesta)
    {
        std::ifstream f(cesta, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Every name under the folder, so that a temporary file left anywhere shows.
    std::vector<std::string> Obsah() const
    {
        std::vector<std::string> jmena;
        for (const auto& e : fs::recursive_directory_iterator(slozka))
            jmena.push_back(e.path().lexically_relative(slozka).string());
        std::sort(jmena.begin(), jmena.end());
        return jmena;
    }
    fs::path slozka;
};

} // namespace

// Splitting is linear: a line of a million fields (which took minutes when every field
// copied the rest of the line) splits at once, and blanks of every kind separate as before.
TEST(RozdeleniRadku, LongLinesAndEveryKindOfBlank)
{
    std::string radek;
    for (int i = 0; i < 1000000; ++i)
        radek += i % 2 ? "7\t" : "12 ";
    const TtextVektor pole = RozdelitRadek(radek);
    ASSERT_EQ(pole.size(), 1000000u);
    EXPECT_EQ(pole.front(), "12");
    EXPECT_EQ(pole.back(), "7");

    const std::vector<std::pair<std::string, TtextVektor>> pripady = {
        {"", {}},
        {" \t \r ", {}},
        {"  a  b\tc  ", {"a", "b", "c"}},
        {"a\t\tb", {"a", "b"}},
        {"\x01" "a b\x01", {"a", "b"}},           // control characters at the ends go
        {"a \x01" "b", {"a", "b"}},               // and after a blank
        {"a\x01" "b c", {"a\x01" "b", "c"}},      // but inside a field they stay
        {"č ř\xC2\xA0" "x", {"č", "ř\xC2\xA0" "x"}}, // a no-break space is no separator
    };
    for (const auto& [vstup, ocekavano] : pripady)
        EXPECT_EQ(RozdelitRadek(vstup), ocekavano) << vstup;
}

// Malformed numbers are errors, never a silent zero or infinity.
TEST(RozdeleniRadku, MalformedNumbersAreRefused)
{
    for (const char* text : {"1.2.3", "nan", "NaN", "inf", "-inf", "infinity", "1e999", "-1e999", "1e", "--1",
                             "+-1", "1,2,3", "1,2.3", "0x10", "1e5e5", "", " ", "1 2", "\xC2\xA0" "1"}) {
        real x = 42;
        EXPECT_FALSE(JeCislo(text, x)) << text;
        EXPECT_THROW(TextNaCislo(text), TchybaCisla) << text;
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(TextNaCislo("1,5")), 1.5); // the decimal comma is a decimal point
}

// A line far beyond any real data, a file beyond the limit and binary garbage: refused or read
// at once, with the file and the line named.
TEST_F(OdolnostSouboru, OversizedInputIsRefusedWithTheLine)
{
    std::vector<std::string> radky;
    std::string chyba;
    Zapsat("radek.txt", "1 2 3\r\n" + std::string(kMaxDelkaRadku + 1, '9') + "\r\n4 5 6\r\n");
    EXPECT_FALSE(NacistTextovySoubor(Cesta("radek.txt"), radky, chyba));
    EXPECT_TRUE(radky.empty());
    EXPECT_NE(chyba.find("radek.txt"), std::string::npos) << chyba;
    EXPECT_NE(chyba.find("řádek 2"), std::string::npos) << chyba;

    // a line just within the limit is read
    Zapsat("mez.txt", std::string(kMaxDelkaRadku, 'x'));
    EXPECT_TRUE(NacistTextovySoubor(Cesta("mez.txt"), radky, chyba)) << chyba;

    // a sparse file beyond the size limit is refused before it is read
    Zapsat("velky.txt", "");
    fs::resize_file(slozka / "velky.txt", kMaxVelikostSouboru + 1);
    NastavitJazykSouboru(1);
    EXPECT_FALSE(NacistTextovySoubor(Cesta("velky.txt"), radky, chyba));
    EXPECT_NE(chyba.find("velky.txt"), std::string::npos) << chyba;
    EXPECT_NE(chyba.find("too large"), std::string::npos) << chyba;

    // binary garbage decodes as Windows-1250 text: its lines are there to be refused by a reader
    std::string smeti;
    std::mt19937 g(7);
    for (int i = 0; i < 200000; ++i)
        smeti += static_cast<char>(g() & 0xFF);
    Zapsat("smeti.bin", smeti);
    EXPECT_TRUE(NacistTextovySoubor(Cesta("smeti.bin"), radky, chyba)) << chyba;
    EXPECT_FALSE(radky.empty());
}

// Failed saves, one row per way to fail: the error names the file, the previous file stays
// byte for byte, no temporary file is left, and the reason is in the chosen language.
TEST_F(OdolnostSouboru, FailedSavesLeaveThePreviousFile)
{
    const std::string stary = "stary obsah\r\nřádek 2\r\n";
    const std::string novy(64 * 1024, 'n');
    struct Tpripad {
        const char* nazev;
        std::function<std::string()> priprava; // gives the target path
        const char* duvodCs;
        const char* duvodEn;
        bool jenBezRoota = false;
    };
    const std::vector<Tpripad> pripady = {
        {"missing folder", [&] { return Cesta("nic/cil.txt"); }, "neexistuje", "does not exist"},
        {"target is a folder", [&] { fs::create_directory(slozka / "adresar"); return Cesta("adresar"); },
         "je to složka", "it is a folder"},
        {"read-only folder",
         [&] {
             fs::create_directory(slozka / "jen_cteni");
             Zapsat("jen_cteni/cil.txt", stary);
             fs::permissions(slozka / "jen_cteni", fs::perms::owner_read | fs::perms::owner_exec);
             return Cesta("jen_cteni/cil.txt");
         },
         "přístup odepřen", "Permission denied", true},
        {"loop of links",
         [&] {
             fs::create_symlink(slozka / "b", slozka / "a");
             fs::create_symlink(slozka / "a", slozka / "b");
             return Cesta("a");
         },
         "odkazů", "symbolic links"},
    };
    for (int jazyk = 0; jazyk < 2; ++jazyk) {
        for (const Tpripad& p : pripady) {
            SCOPED_TRACE(p.nazev);
            if (p.jenBezRoota && ::geteuid() == 0)
                continue; // permissions do not bind root
            std::error_code ec;
            fs::permissions(slozka / "jen_cteni", fs::perms::owner_all, ec);
            for (const auto& e : fs::directory_iterator(slozka))
                fs::remove_all(e.path(), ec);
            const std::string cil = p.priprava();
            const std::vector<std::string> pred = Obsah();
            NastavitJazykSouboru(static_cast<std::uint8_t>(jazyk));
            std::string chyba;
            EXPECT_FALSE(UlozitText(cil, novy, chyba));
            EXPECT_NE(chyba.find(fs::path(cil).filename().string()), std::string::npos) << chyba;
            EXPECT_NE(chyba.find(jazyk ? p.duvodEn : p.duvodCs), std::string::npos) << chyba;
            EXPECT_NE(chyba.find(jazyk ? "cannot be saved" : "nelze uložit"), std::string::npos) << chyba;
            EXPECT_EQ(Obsah(), pred);
            if (fs::is_regular_file(cil, ec))
                EXPECT_EQ(Precist(cil), stary);
        }
    }
}

// A full disk (a file-size limit): the process is not killed by SIGXFSZ, the save fails with
// the reason, and the previous file and the folder are as they were. Run in a child process
// with the signal's default action, as a program that never touched it has.
TEST_F(OdolnostSouboru, FileSizeLimitIsAFailedSaveNotACrash)
{
    const std::string stary = "stary obsah\r\n";
    Zapsat("projekt.kpj", stary);
    for (int jazyk = 0; jazyk < 2; ++jazyk) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit male{};
            ::getrlimit(RLIMIT_FSIZE, &male);
            male.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &male);
            NastavitJazykSouboru(static_cast<std::uint8_t>(jazyk));
            std::string chyba;
            const bool ok = UlozitText(Cesta("projekt.kpj"), std::string(100000, 'x'), chyba);
            const bool duvod = chyba.find(jazyk ? "File too large" : "soubor je příliš velký") != std::string::npos &&
                               chyba.find("projekt.kpj") != std::string::npos;
            ::_exit(ok ? 2 : duvod ? 0 : 3);
        }
        int stav = 0;
        ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
        ASSERT_TRUE(WIFEXITED(stav)) << "killed by signal " << (WIFSIGNALED(stav) ? WTERMSIG(stav) : 0);
        EXPECT_EQ(WEXITSTATUS(stav), 0) << "2: the save succeeded, 3: the reason is wrong";
        EXPECT_EQ(Precist(slozka / "projekt.kpj"), stary);
        EXPECT_EQ(Obsah(), std::vector<std::string>{"projekt.kpj"});
    }
}

// Saving over a symbolic link writes the link's target and keeps the link; the target keeps
// its permissions (a private file stays private).
TEST_F(OdolnostSouboru, SaveThroughALinkKeepsLinkAndPermissions)
{
    fs::create_directory(slozka / "data");
    Zapsat("data/skutecny.kpj", "stary\r\n");
    fs::permissions(slozka / "data/skutecny.kpj", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("data/skutecny.kpj", slozka / "odkaz.kpj"); // relative to the link's folder
    std::string chyba;
    ASSERT_TRUE(UlozitTextovySoubor(Cesta("odkaz.kpj"), {"novy"}, chyba)) << chyba;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(slozka / "odkaz.kpj")));
    EXPECT_EQ(Precist(slozka / "data/skutecny.kpj"), "novy\r\n");
    struct stat st{};
    ASSERT_EQ(::stat(Cesta("data/skutecny.kpj").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Obsah(), (std::vector<std::string>{"data", "data/skutecny.kpj", "odkaz.kpj"}));

    // a dangling link gets its target created
    fs::create_symlink(slozka / "data/novy.kpj", slozka / "visici.kpj");
    ASSERT_TRUE(UlozitText(Cesta("visici.kpj"), "x\r\n", chyba)) << chyba;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(slozka / "visici.kpj")));
    EXPECT_EQ(Precist(slozka / "data/novy.kpj"), "x\r\n");
}
