// The fuzz targets: each takes one input of any bytes. libFuzzer calls them through LLVMFuzzerTestOneInput
// (FuzzerMain.cpp), the corpus replay of the ordinary build calls them directly with every file of
// tests/fuzz/corpus/<target>/. They return 0.
#pragma once

#include <cstddef>
#include <cstdint>

// A symbol identifier through the graphic factory, the conversion between the standards and drawing.
// Input: a mode byte (bit 0: APP-6A, bit 1: the text is UTF-16LE, else UTF-8; bit 2: draw), then the text.
int FuzzIdentifier(const uint8_t* data, size_t size);

// IPersistStream::Load or IPersistVariant::Load of a persistable class; what loads is saved, loaded again,
// cloned and compared, and each saved form must read back as it is. Input: the class's name and a line feed, a form letter ('V': the variant form, any
// other: the stream form), then the bytes to load. An input without a known name picks a class by its bytes.
int FuzzStreams(const uint8_t* data, size_t size);

// XML import through the host's XML serializer; what loads is written, read again and compared.
// Input: the XML document.
int FuzzXmlImport(const uint8_t* data, size_t size);

// The system database with one file damaged, through the graphic factory. Input: a byte choosing the file of
// quolCore.gdb, a byte choosing the damage, a 32-bit little-endian offset, then bytes written there.
int FuzzSystemDatabase(const uint8_t* data, size_t size);

// A row of the system database's component, primitive or glyph tables, damaged in memory and loaded by its
// decoder. Input: a byte choosing the kind of row, a 16-bit little-endian row number, then damage: each a
// field number byte, a kind byte (null, empty, UTF-8 text of a length byte, UTF-16 text of a length byte,
// one character repeated a 16-bit count of times, a double, a 32-bit integer) and the value's bytes.
int FuzzSystemRows(const uint8_t* data, size_t size);

// A tactical graphic of any catalogue entry with any shape and attributes, built, bounded and drawn through an
// all-graphics renderer. Input: TacticalInput.h.
int FuzzTactical(const uint8_t* data, size_t size);

// A list file as quolmap sheet reads it. Input: a mode byte (bit 0: a CSV table), then the text.
int FuzzListFile(const uint8_t* data, size_t size);

// A server's connection file as the server workspace factory reads it. Input: the file's bytes.
int FuzzConnectionFile(const uint8_t* data, size_t size);

// A map document as a file beside a GeoPackage it may name (a class of points, lines and areas, and a class
// its contents list without a table), opened with its data read-only; what opens is saved, opened again and
// saved to the same bytes. Input: a mode byte (bit 0: a document of format 2 gets the byte count and check of
// the contents it holds, so that damage reaches behind the check; bit 1: the layers are saved as variant
// items, as quolmap saves them, with their grouping rules), then the file's bytes.
int FuzzMapDocument(const uint8_t* data, size_t size);

// A text scanned for JSON numbers written otherwise than JSON writes them, as a GeoJSON file is before it is
// opened. Input: the text.
int FuzzJsonNumbers(const uint8_t* data, size_t size);
