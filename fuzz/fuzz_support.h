#pragma once

// What the fuzz entries share: a scratch folder of the process's own, the input written there
// as the file a reader expects, and the check that stops a run the way a crash does.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// A folder that lives as long as the process; made at the first call.
const QString& scratchFolder();
// The input as bytes.
QByteArray bytesOf(const uint8_t* data, size_t size);
// Writes the input as name in the scratch folder, replacing what the last input left there,
// and returns its path.
QString writeInput(const QString& name, const QByteArray& bytes);
// A promise of the code under test that an input broke: the promise is printed and the process
// aborts, so that libFuzzer keeps the input as a crash and the replay test fails.
[[noreturn]] void broken(const char* promise, const char* file, int line);

} // namespace fuzz

#define FUZZ_CHECK(promise) ((promise) ? void(0) : fuzz::broken(#promise, __FILE__, __LINE__))

// The entry every target defines: libFuzzer calls it for each input it makes, the replay main
// for each file of the corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
