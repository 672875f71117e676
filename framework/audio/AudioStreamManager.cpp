#include "framework/audio/AudioStreamManager.h"

#include "engine/core/World.h"
#include "framework/audio/SoundSource.h"
#include "framework/pools/Pool.h"
#include "framework/util/ServiceInstance.h"

#include <limits>

namespace Zarvik {
IAudioStreamManager* AudioStreamManager::Instance() { return ServiceRegistry::Current<AudioStreamManager>(); }

Pool* AudioStreamManager::StreamPool() const { return _audioStreamPool.Get(); }

void AudioStreamManager::OnCreate() {
    if (!ClaimServiceInstance(*this, DuplicateRule::Destroy())) return;

    Engine::GameObject* prefab = world().CreateObject("AudioStream_Prefab");
    auto* source = prefab->AddComponent<SoundSource>();
    AudioStream::CreateFromSource(*source);
    source->spatialBlend = 0;
    source->maxDistance = std::numeric_limits<float>::max();
    source->minDistance = std::numeric_limits<float>::lowest();
    Pool* pool = Pool::Create(*prefab, InitialStreams, "Pool_AudioStreams");
    _audioStreamPool = pool;
    world().MarkPersistent(&pool->gameObject());
    world().MarkPersistent(prefab);
}

AudioStream::Builder AudioStreamManager::GetStreamBuilder() {
    Pool* pool = _audioStreamPool.Get();
    AudioStream* stream = pool ? pool->Get<AudioStream>() : nullptr;
    // With no pool or no stream to lend, the caller gets an empty builder, whose Play returns
    // null.
    if (!stream) return AudioStream::Builder();
    // Constructing the builder resets the stream, so this comes before the return callback is
    // queued; the callback then belongs to the new use.
    AudioStream::Builder builder(*stream);
    Engine::Ref<Pool> poolRef(pool);
    Engine::Ref<Engine::GameObject> clone(&stream->gameObject());
    // Completion may come long after this call, so the pool and the clone are held as Refs and
    // tested first; if either is gone, nothing is returned.
    stream->SetOnComplete([poolRef, clone] {
        if (poolRef && clone) poolRef->Return(clone.Get());
    });
    return builder;
}

}  // namespace Zarvik
