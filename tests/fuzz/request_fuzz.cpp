// The instance socket's request parser over any bytes, cut into pieces where the input says: the line
// never grows past its bound, a request read back is the same request, and every request the command
// line can send fits the bound.

#include "FuzzCheck.h"
#include "app/RemoteCommand.h"
#include "app/RequestReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the piece size, as the network would cut the stream.
    const std::size_t piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    RequestReader reader;
    for (std::size_t at = 0; at < length; at += piece) {
        const std::size_t n = std::min(piece, length - at);
        const RequestReader::State state = reader.add(bytes + at, static_cast<qsizetype>(n));
        FUZZ_CHECK(reader.line().size() <= RequestReader::kMaxBytes);
        FUZZ_CHECK(state != RequestReader::State::TooLong || reader.line().isEmpty());
    }
    FUZZ_CHECK(!reader.line().contains('\n'));
    const QByteArray whole(bytes, static_cast<qsizetype>(length));
    const std::optional<RemoteCommand> command =
        RemoteCommand::fromRequest(reader.state() == RequestReader::State::Complete ? reader.line() : whole);
    if (!command)
        return 0;
    const QByteArray again = command->toRequest();
    FUZZ_CHECK(again.size() + 1 <= RequestReader::kMaxBytes);
    FUZZ_CHECK(!again.contains('\n') && !again.contains('\r'));
    FUZZ_CHECK(RemoteCommand::fromRequest(again) == command);
    RequestReader echo;
    const QByteArray line = again + '\n';
    FUZZ_CHECK(echo.add(line.constData(), line.size()) == RequestReader::State::Complete);
    FUZZ_CHECK(echo.line() == again);
    return 0;
}
