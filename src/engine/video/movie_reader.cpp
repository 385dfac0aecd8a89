/*
 * Decodes the video stream of an MP4 file into RGBA pictures, one for each call of Next. The
 * constructor opens the file and the codec; Next then asks the codec for a frame and calls Feed
 * for as long as it wants more input. Failures pass through Check, which turns FFmpeg's negative
 * codes into a DataError with the path.
 */
#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/video/ffmpeg.h"
#include "engine/video/movie.h"

inline namespace engine {

struct MovieReader::Decoder {
  int Check(int result) const {
    if (result >= 0) return result;
    throw DataError(fmt::format("{}: cannot read a movie: {}", path, AvErrorText(result)));
  }

  // Gives the codec the picture stream's next packet, or tells it that there are no more.
  void Feed() {
    const AvPtr<AVPacket> packet(av_packet_alloc());
    // Packets of other streams, such as sound, are dropped. At the end of the file the null packet
    // makes the codec hand out the frames it still holds, after which it reports the end and Next
    // stops feeding it.
    do {
      av_packet_unref(packet.get());
      const int result = av_read_frame(file.get(), packet.get());
      if (result == AVERROR_EOF) {
        Check(avcodec_send_packet(codec.get(), nullptr));
        return;
      }
      Check(result);
    } while (packet->stream_index != stream);
    Check(avcodec_send_packet(codec.get(), packet.get()));
  }

  std::string path;
  AvPtr<AVFormatContext> file;
  int stream = 0;
  AvPtr<AVCodecContext> codec;
  FrameConverter converter;
};

MovieReader::MovieReader(const std::filesystem::path& file)
    : m_Decoder(std::make_unique<Decoder>()) {
  av_log_set_level(AV_LOG_QUIET);
  Decoder& decoder = *m_Decoder;
  decoder.path = file;

  // The format is given, not guessed: a downloaded file could be a playlist that names others.
  AVFormatContext* input = nullptr;
  decoder.Check(avformat_open_input(&input, ("file:" + decoder.path).c_str(),
                                    av_find_input_format("mp4"), nullptr));
  decoder.file.reset(input);

  const AVCodec* codec = nullptr;
  decoder.stream = decoder.Check(av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0));
  decoder.codec.reset(avcodec_alloc_context3(codec));
  decoder.Check(
      avcodec_parameters_to_context(decoder.codec.get(), input->streams[decoder.stream]->codecpar));
  // This bounds the area but not the shape: a long, thin picture can pass, so Next also checks the
  // sides.
  decoder.codec->max_pixels = Picture::MAX_SIDE * Picture::MAX_SIDE / 4;
  decoder.Check(avcodec_open2(decoder.codec.get(), codec, nullptr));
}

MovieReader::~MovieReader() = default;

bool MovieReader::Next(Frame& frame) {
  Decoder& decoder = *m_Decoder;
  const AvPtr<AVFrame> decoded(av_frame_alloc());
  int result = 0;
  while ((result = avcodec_receive_frame(decoder.codec.get(), decoded.get())) == AVERROR(EAGAIN)) {
    decoder.Feed();
  }
  if (result == AVERROR_EOF) return false;
  decoder.Check(result);

  const int width = decoded->width;
  const int height = decoded->height;
  const auto rgba = decoder.converter.Convert(*decoded, width, height, AV_PIX_FMT_RGBA);
  if (!rgba || std::max(width, height) > Picture::MAX_SIDE) decoder.Check(AVERROR_INVALIDDATA);
  frame.picture = Picture(width, height);
  // Rows are copied one by one because linesize may include padding after the pixels.
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(rgba->data[0] + y * rgba->linesize[0]);
    std::copy_n(row, width, &frame.picture.At(0, y));
  }
  const AVRational tick = decoder.file->streams[decoder.stream]->time_base;
  // Time is counted in ticks of the stream: 7680 ticks of 1/15360 are 0.5 seconds. A missing
  // timestamp is a huge negative number, which becomes 0.
  frame.seconds = std::max(0.0, decoded->best_effort_timestamp * av_q2d(tick));
  return true;
}

double MovieReader::Duration() const {
  const AVStream& stream = *m_Decoder->file->streams[m_Decoder->stream];
  return std::max(0.0, stream.duration * av_q2d(stream.time_base));
}

}  // namespace engine
