// The functions the page calls. Each that can fail returns 0 when it
// succeeded and 1 when it failed, with the error box's text of the failure in
// the output bytes: the page's event handler turns that into its own
// exception, so that a failure ends the handler where it occurred.

#include "page_engine.h"

#include <emscripten/emscripten.h>

#include <exception>

namespace {

template <typename Action>
int Guarded(TPageEngine* engine, Action action)
{
    try {
        action();
        return 0;
    } catch (const std::exception& failure) {
        engine->SetReport(failure);
        return 1;
    }
}

} // namespace

extern "C" {

// The page makes one engine and keeps it for its whole life.
EMSCRIPTEN_KEEPALIVE TPageEngine* PageEngineCreate()
{
    return new TPageEngine();
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* PageEngineInput(TPageEngine* engine, std::size_t size)
{
    return engine->Input(size);
}

EMSCRIPTEN_KEEPALIVE int PageEngineSetText(TPageEngine* engine, int index)
{
    return Guarded(engine, [engine, index] { engine->SetText(index); });
}

EMSCRIPTEN_KEEPALIVE int PageEngineSetNumber(TPageEngine* engine, int index, std::int32_t value)
{
    return Guarded(engine, [engine, index, value] { engine->SetNumber(index, value); });
}

EMSCRIPTEN_KEEPALIVE int PageEngineDrawTestFigure(TPageEngine* engine)
{
    return Guarded(engine, [engine] { engine->DrawTestFigure(); });
}

EMSCRIPTEN_KEEPALIVE int PageEngineDrawComparison(TPageEngine* engine)
{
    return Guarded(engine, [engine] { engine->DrawComparison(); });
}

EMSCRIPTEN_KEEPALIVE int PageEngineConvert(TPageEngine* engine)
{
    return Guarded(engine, [engine] { engine->Convert(); });
}

EMSCRIPTEN_KEEPALIVE std::int32_t PageEngineValue(TPageEngine* engine)
{
    return engine->Value();
}

EMSCRIPTEN_KEEPALIVE int PageEngineEncodeTestFigure(TPageEngine* engine)
{
    return Guarded(engine, [engine] { engine->EncodeTestFigure(); });
}

EMSCRIPTEN_KEEPALIVE int PageEngineNameDownload(TPageEngine* engine)
{
    return Guarded(engine, [engine] { engine->NameDownload(); });
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* PageEngineUpdateRgba(TPageEngine* engine, int image)
{
    const auto index = image == 0 ? TPageEngine::TestImage : TPageEngine::ComparisonImage;
    engine->UpdateRgba(index);
    return engine->Rgba(index);
}

EMSCRIPTEN_KEEPALIVE int PageEngineChangedFrom(TPageEngine* engine)
{
    return engine->ChangedFrom();
}

EMSCRIPTEN_KEEPALIVE int PageEngineChangedTo(TPageEngine* engine)
{
    return engine->ChangedTo();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* PageEngineOutputData(TPageEngine* engine)
{
    return engine->Output().data();
}

EMSCRIPTEN_KEEPALIVE std::size_t PageEngineOutputSize(TPageEngine* engine)
{
    return engine->Output().size();
}

} // extern "C"
