#pragma once
// A report document: a list of text lines.
class Tprotokol {};
