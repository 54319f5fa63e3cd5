// sound_output.cpp: opening the default audio output, feeding it whole blocks as it drains, and closing it once silent.
#include "sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

namespace brellwin::ui {
namespace {

constexpr int BytesPerFrame = sound::Channels * static_cast<int>(sizeof(std::int16_t));

// The sink is topped up this often, well inside the time its buffer lasts,
// so that a busy machine does not let it run dry.
constexpr int FeedIntervalMs = 10;

QAudioFormat Format()
{
    QAudioFormat f;
    f.setSampleRate(sound::SampleRate);
    f.setChannelCount(sound::Channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

} // namespace

TSoundOutput::TSoundOutput(QObject* parent) : QObject(parent), feed_(new QTimer(this))
{
    feed_->setInterval(FeedIntervalMs);
    feed_->setTimerType(Qt::PreciseTimer);
    connect(feed_, &QTimer::timeout, this, &TSoundOutput::Feed);
}

TSoundOutput::~TSoundOutput()
{
    Close();
}

bool TSoundOutput::Set(const sound::TSoundSettings& settings)
{
    if (settings.On && !Open()) {
        // Qt's audio never connects to a sound server again once it has
        // lost one, and a sink made after that is not safe to delete.
        if (lost_)
            return false;
        // Asked only now, so that a player who never turns the sound on
        // never has the sound server asked for anything.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(Format()))
            return false;
        sink_ = new QAudioSink(device, Format(), this);
        sink_->setBufferSize(BufferFrames * BytesPerFrame);
        connect(sink_, &QAudioSink::stateChanged, this, &TSoundOutput::StateChanged);
        device_ = sink_->start();
        if (device_ == nullptr || sink_->error() != QAudio::NoError) {
            Close();
            return false;
        }
        silentFrames_ = 0;
        feed_->start();
    }
    synth_.Set(settings);
    Feed();
    return true;
}

void TSoundOutput::Cue(const sound::TCues& cues)
{
    synth_.Cue(cues);
    Feed();
}

void TSoundOutput::Feed()
{
    if (!Open())
        return;
    constexpr auto blockBytes = static_cast<std::int64_t>(sizeof block_);
    const auto* bytes = reinterpret_cast<const char*>(block_.data());
    for (;;) {
        if (blockWritten_ == blockBytes) {
            // The next block once the sink has room: it must be filled to
            // its brim before the server starts playing.
            if (sink_->bytesFree() <= 0)
                break;
            const bool silent = synth_.Silent();
            synth_.Render(block_);
            rendered_ += sound::BlockFrames;
            silentFrames_ = silent ? silentFrames_ + sound::BlockFrames : 0;
            blockWritten_ = 0;
        }
        const qint64 n = device_->write(bytes + blockWritten_, blockBytes - blockWritten_);
        if (n <= 0)
            break;
        blockWritten_ += n;
    }
    // Off, and the end of its falling glide through the buffer to the speaker.
    if (silentFrames_ > BufferFrames && blockWritten_ == blockBytes)
        Close();
}

void TSoundOutput::Close()
{
    feed_->stop();
    device_ = nullptr;
    blockWritten_ = sizeof block_;
    if (sink_ == nullptr)
        return;
    disconnect(sink_, nullptr, this, nullptr);
    sink_->stop();
    delete sink_;
    sink_ = nullptr;
}

void TSoundOutput::StateChanged()
{
    if (sink_->state() != QAudio::StoppedState || sink_->error() == QAudio::NoError)
        return;
    // Nothing more is written to it, no other is made, and it is deleted
    // once out of its own signal.
    lost_ = true;
    feed_->stop();
    device_ = nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, sink = sink_] {
            if (sink != sink_)
                return;
            const bool on = Settings().On;
            Close();
            sound::TSoundSettings off = Settings();
            off.On = false;
            synth_.Set(off);
            if (on)
                emit lost();
        },
        Qt::QueuedConnection);
}

} // namespace brellwin::ui
