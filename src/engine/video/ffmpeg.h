// Ownership of FFmpeg's objects, and conversion between its frames and Pictures.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

inline namespace engine {

struct AvDeleter {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
  void operator()(AVFormatContext* file) const {
    if (file->iformat) return avformat_close_input(&file);
    avio_closep(&file->pb);
    avformat_free_context(file);
  }
};

template <class T>
using AvPtr = std::unique_ptr<T, AvDeleter>;

inline std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Converts between sizes and pixel formats. The scaler's vector code reaches past the end of a
// row, so both sides are FFmpeg's own padded frames.
class FrameConverter {
 public:
  // Null when there is no memory for it.
  static AvPtr<AVFrame> NewFrame(int width, int height, AVPixelFormat format) {
    AvPtr<AVFrame> frame(av_frame_alloc());
    frame->width = width;
    frame->height = height;
    frame->format = format;
    if (av_frame_get_buffer(frame.get(), 0) < 0) frame.reset();
    return frame;
  }

  // Null when it cannot be done.
  AvPtr<AVFrame> Convert(const AVFrame& source, int width, int height, AVPixelFormat format) {
    constexpr int QUALITY =
        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP;
    m_Scaler.reset(sws_getCachedContext(m_Scaler.release(), source.width, source.height,
                                        static_cast<AVPixelFormat>(source.format), width, height,
                                        format, QUALITY, nullptr, nullptr, nullptr));
    AvPtr<AVFrame> frame = m_Scaler ? NewFrame(width, height, format) : nullptr;
    if (frame) {
      sws_scale(m_Scaler.get(), source.data, source.linesize, 0, source.height, frame->data,
                frame->linesize);
    }
    return frame;
  }

 private:
  AvPtr<SwsContext> m_Scaler;
};

}  // namespace engine
