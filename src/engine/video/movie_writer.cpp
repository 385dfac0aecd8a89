/*
 * Encodes pictures as H.264 and writes them to an MP4 file. The constructor opens the codec, then
 * the file, and writes the header; Add converts a picture to the codec's size and format and
 * passes it to Encode; Finish flushes the codec and completes the file. Timing comes from
 * frame_count alone, as each picture lasts one tick of the codec's time base.
 */
#include <fmt/format.h>

#include <cstring>

#include "engine/video/ffmpeg.h"
#include "engine/video/movie.h"

extern "C" {
#include <libavutil/opt.h>
}

inline namespace engine {

struct MovieWriter::Encoder {
  void Check(int result) const {
    if (result >= 0) return;
    throw std::runtime_error(
        fmt::format("{}: cannot write a movie: {}", path, AvErrorText(result)));
  }

  // Null flushes.
  void Encode(const AVFrame* frame) {
    Check(avcodec_send_frame(codec.get(), frame));
    const AvPtr<AVPacket> packet(av_packet_alloc());
    int result = 0;
    // The codec may hold pictures back, so one call can yield no packet or several. EAGAIN means
    // that it wants more pictures, and EOF that the flush is complete; neither is a failure.
    while ((result = avcodec_receive_packet(codec.get(), packet.get())) >= 0) {
      packet->duration = 1;
      // The muxer may have changed the stream's time base while writing the header. At 30 pictures
      // a second and a stream base of 1/15360, picture 15 moves to 7680 and its duration of 1 to
      // 512.
      av_packet_rescale_ts(packet.get(), codec->time_base, file->streams[0]->time_base);
      Check(av_interleaved_write_frame(file.get(), packet.get()));
    }
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) Check(result);
  }

  std::string path;
  AvPtr<AVFormatContext> file;
  AvPtr<AVCodecContext> codec;
  FrameConverter converter;
  int frame_count = 0;
};

MovieWriter::MovieWriter(const std::filesystem::path& file, int width, int height,
                         int frames_per_second)
    : m_Encoder(std::make_unique<Encoder>()) {
  av_log_set_level(AV_LOG_QUIET);
  Encoder& encoder = *m_Encoder;
  encoder.path = file;

  const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
  if (!h264) encoder.Check(AVERROR_ENCODER_NOT_FOUND);
  encoder.codec.reset(avcodec_alloc_context3(h264));
  AVCodecContext& codec = *encoder.codec;
  codec.width = width;
  codec.height = height;
  codec.pix_fmt = AV_PIX_FMT_YUV420P;
  codec.colorspace = AVCOL_SPC_SMPTE170M;  // the converter's
  codec.time_base = {1, frames_per_second};
  // MP4 keeps the codec's parameter sets in the file's header. The flag must be set before the
  // codec is opened, and the parameters copied to the stream after that, when they exist.
  codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  codec.thread_count = 1;  // the same pictures then give the same file on any machine
  av_opt_set(codec.priv_data, "preset", "veryfast", 0);
  av_opt_set(codec.priv_data, "crf", "20", 0);
  encoder.Check(avcodec_open2(&codec, h264, nullptr));

  AVFormatContext* output = nullptr;
  encoder.Check(avformat_alloc_output_context2(&output, nullptr, "mp4", nullptr));
  encoder.file.reset(output);
  AVStream* stream = avformat_new_stream(output, nullptr);
  stream->time_base = codec.time_base;
  encoder.Check(avcodec_parameters_from_context(stream->codecpar, &codec));
  encoder.Check(avio_open(&output->pb, ("file:" + encoder.path).c_str(), AVIO_FLAG_WRITE));
  encoder.Check(avformat_write_header(output, nullptr));
}

MovieWriter::~MovieWriter() = default;

void MovieWriter::Add(const Picture& frame) {
  Encoder& encoder = *m_Encoder;
  const auto rgba = FrameConverter::NewFrame(frame.Width(), frame.Height(), AV_PIX_FMT_RGBA);
  // An empty picture fails here, as FFmpeg gives no buffer for a frame without a size.
  if (!rgba) encoder.Check(AVERROR(EINVAL));
  for (int y = 0; y < frame.Height(); ++y) {
    std::memcpy(rgba->data[0] + y * rgba->linesize[0], &frame.At(0, y),
                frame.Width() * sizeof(Pixel));
  }
  const AVCodecContext& codec = *encoder.codec;
  const auto converted = encoder.converter.Convert(*rgba, codec.width, codec.height, codec.pix_fmt);
  if (!converted) encoder.Check(AVERROR(EINVAL));
  converted->pts = encoder.frame_count++;
  encoder.Encode(converted.get());
}

void MovieWriter::Finish() {
  // The order matters: the flush still writes packets, and the trailer holds the index to them
  // all. The codec takes no pictures afterwards, so a later Add throws.
  m_Encoder->Encode(nullptr);
  m_Encoder->Check(av_write_trailer(m_Encoder->file.get()));
  m_Encoder->Check(avio_closep(&m_Encoder->file->pb));
}

}  // namespace engine
