// The names of the ZXing reader that this build has: ZXing 2.2 and later call the reading options
// ReaderOptions and what is read a Barcode, and mark the old names deprecated; ZXing 1.4 (Debian
// 12) has only the old ones, DecodeHints and Result. picture/CMakeLists.txt finds out which when
// the build is configured and defines QUORVEL_ZXING_READER_OPTIONS for the new ones; everything
// that reads with ZXing uses these names.
#pragma once

// Its users define ZX_USE_UTF8 above their first ZXing include, for texts as UTF-8 std::string
// on 1.4 too.
#include <ZXing/ReadBarcode.h>

#if QUORVEL_ZXING_READER_OPTIONS
#include <ZXing/Barcode.h>
#include <ZXing/ReaderOptions.h>
#else
#include <ZXing/DecodeHints.h>
#include <ZXing/Result.h>
#endif

namespace quorvel::zxing {

#if QUORVEL_ZXING_READER_OPTIONS
using ReaderOptions = ZXing::ReaderOptions;
using Barcode = ZXing::Barcode;
#else
using ReaderOptions = ZXing::DecodeHints;
using Barcode = ZXing::Result;
#endif

}  // namespace quorvel::zxing
