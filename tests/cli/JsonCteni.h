/*
 * Parses one JSON text into a tree of TjsonHodnota by recursive descent. TjsonCtenar keeps a
 * reference to the text and a cursor i_, which Hodnota advances after choosing the kind of value
 * from the first non-blank character. Cist parses one value and then requires nothing but blanks
 * after it. Malformed input ends in an exception, and the lookups on TjsonHodnota throw
 * std::out_of_range for a missing key or index, so a test reading a wrong field fails instead of
 * getting a default.
 */
#pragma once
// A small JSON reader for the tests of the command line.
#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct TjsonHodnota {
    enum Druh { null, logicka, cislo, text, pole, objekt } druh = null;
    bool b = false;
    long double x = 0;
    std::string s;
    std::vector<TjsonHodnota> prvky;
    std::map<std::string, TjsonHodnota> polozky;

    const TjsonHodnota& operator[](const std::string& k) const
    {
        const auto it = polozky.find(k);
        // The message names the missing key, which std::map::at would not do.
        if (it == polozky.end()) throw std::out_of_range("no key " + k);
        return it->second;
    }
    const TjsonHodnota& operator[](std::size_t i) const { return prvky.at(i); }
    bool Ma(const std::string& k) const { return polozky.count(k) > 0; }
};

class TjsonCtenar {
public:
    explicit TjsonCtenar(const std::string& t) : t_(t) {}
    TjsonHodnota Cist()
    {
        TjsonHodnota h = Hodnota();
        Mezery();
        if (i_ != t_.size()) throw std::runtime_error("text after the JSON value");
        return h;
    }

private:
    // Only a reference is kept, so the text must outlive the reader; CistJson's argument lives
    // until Cist returns.
    const std::string& t_;
    std::size_t i_ = 0;

    void Mezery()
    {
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) ++i_;
    }
    // Skips blanks and peeks at the next character without consuming it, so callers advance i_
    // themselves.
    char Dalsi()
    {
        Mezery();
        if (i_ >= t_.size()) throw std::runtime_error("unexpected end");
        return t_[i_];
    }
    void Ocekavat(char c)
    {
        if (Dalsi() != c) throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(i_));
        ++i_;
    }
    std::string Retezec()
    {
        Ocekavat('"');
        std::string s;
        while (i_ < t_.size() && t_[i_] != '"') {
            if (t_[i_] == '\\') {
                ++i_;
                // A backslash as the last character makes at() throw std::out_of_range.
                const char c = t_.at(i_);
                if (c == 'n') s += '\n';
                else if (c == 't') s += '\t';
                else if (c == 'r') s += '\r';
                else if (c == 'u') {
                    // The four hex digits after the u become a single char; i_ += 4 lands on the
                    // last digit and the ++i_ below steps past it.
                    s += static_cast<char>(std::stoi(t_.substr(i_ + 1, 4), nullptr, 16));
                    i_ += 4;
                } else s += c;
                ++i_;
            } else {
                s += t_[i_++];
            }
        }
        Ocekavat('"');
        return s;
    }
    TjsonHodnota Hodnota()
    {
        TjsonHodnota h;
        const char c = Dalsi();
        if (c == '{') {
            ++i_;
            h.druh = TjsonHodnota::objekt;
            if (Dalsi() == '}') { ++i_; return h; }
            for (;;) {
                const std::string k = Retezec();
                Ocekavat(':');
                // A repeated key keeps its later value.
                h.polozky[k] = Hodnota();
                if (Dalsi() == ',') { ++i_; continue; }
                Ocekavat('}');
                return h;
            }
        }
        if (c == '[') {
            ++i_;
            h.druh = TjsonHodnota::pole;
            if (Dalsi() == ']') { ++i_; return h; }
            for (;;) {
                h.prvky.push_back(Hodnota());
                if (Dalsi() == ',') { ++i_; continue; }
                Ocekavat(']');
                return h;
            }
        }
        if (c == '"') {
            h.druh = TjsonHodnota::text;
            h.s = Retezec();
            return h;
        }
        if (t_.compare(i_, 4, "null") == 0) { i_ += 4; return h; }
        if (t_.compare(i_, 4, "true") == 0) { i_ += 4; h.druh = TjsonHodnota::logicka; h.b = true; return h; }
        if (t_.compare(i_, 5, "false") == 0) { i_ += 5; h.druh = TjsonHodnota::logicka; return h; }
        std::size_t n = 0;
        // std::stold reads the number at the start of the next 40 characters and n says how far it
        // went: for "12.5," n is 4, so the cursor stops on the comma.
        h.x = std::stold(t_.substr(i_, 40), &n);
        if (n == 0) throw std::runtime_error("bad value at " + std::to_string(i_));
        i_ += n;
        h.druh = TjsonHodnota::cislo;
        return h;
    }
};

inline TjsonHodnota CistJson(const std::string& text) { return TjsonCtenar(text).Cist(); }
